#include "SchemawrightDialogs.h"

#include "PLWPropWidget.h"

// The application preferences pages; an empty page until they are built.
PLWPropWidget *swdialogs::newPreferencesPages()
{
    auto *pages = new PLWPropWidget(nullptr, "Preferences");
    pages->setWindowTitle(QStringLiteral("Preferences"));
    return pages;
}
