#include "HelpInstalled.h"
#include "HelpMainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The command forms need no display and create no application object.
    if (argc == 3) {
        int code = 0;
        if (runHelpCommand(argv[1], argv[2], &code))
            return code;
    }

    QApplication app(argc, argv);
    setHelpApplicationNames();

    auto *window = new HelpMainWindow;
    // Decoded with the locale, like every other name of the window forms.
    window->openArguments(QCoreApplication::arguments().mid(1));
    window->show();
    const int result = app.exec();
    delete window;
    return result;
}
