#include "SchemawrightDialogs.h"

#include "WQPreferences.h"

// The application preferences pages.
PLWPropWidget *swdialogs::newPreferencesPages()
{
    return new WQPreferences(nullptr);
}
