#pragma once

namespace qzwidgets {
class TextEditorManager;
}

// The application's shared SQL editor manager. It is made on first use and
// lives with the application object; whoever deletes it earlier gets a fresh
// one on the next call.
class PLWTextEditorManager
{
public:
    static qzwidgets::TextEditorManager *manager();
    // Deletes the shared manager; the next manager() makes a new one.
    static void reset();
};
