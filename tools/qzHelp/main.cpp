#include "HelpInstalled.h"
#include "HelpMainWindow.h"

#include <QApplication>
#include <QFileInfo>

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
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        window->openStartContents();
    } else if (args.size() == 2 && helpCommandOf(args.at(0)) == HelpCommand::Show) {
        window->openStartContents();
        window->showContents(args.at(1));
    } else {
        for (const QString &arg : args) {
            if (!QFileInfo(arg).isFile())
                continue;
            window->loadContents(arg);
            window->selectFirstContents();
        }
    }
    window->show();
    const int result = app.exec();
    delete window;
    return result;
}
