#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace helptest {

// Answers the modal dialogs that open while it is alive: message boxes with
// the given button, other dialogs through the handler (or reject). Keeps what
// each box said.
class ModalAnswerer : public QObject
{
public:
    explicit ModalAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok,
                           std::function<void(QDialog *)> handler = {})
        : button(answer), dialogHandler(std::move(handler))
    {
        connect(&timer, &QTimer::timeout, this, &ModalAnswerer::poll);
        timer.start(10);
    }

    QStringList seen;   // "title|text" of every box answered
    QMessageBox::StandardButton button;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || std::any_of(handled.cbegin(), handled.cend(), [modal](const QPointer<QWidget> &w) { return w == modal; }))
            return;
        handled.append(QPointer<QWidget>(modal));
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen << box->windowTitle() + QLatin1Char('|') + box->text();
            if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->reject();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            seen << dialog->windowTitle() + QLatin1Char('|');
            if (dialogHandler)
                dialogHandler(dialog);
            else
                dialog->reject();
        }
    }

    QTimer timer;
    QList<QPointer<QWidget>> handled;   // a later box may reuse an address
    std::function<void(QDialog *)> dialogHandler;
};

inline void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

// Writes "name", "content" pairs below dir; "$DIR" in a content is dir.
inline void writeFiles(const QString &dir, const QStringList &pairs)
{
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        QString content = pairs.at(i + 1);
        content.replace(QLatin1String("$DIR"), dir);
        writeFile(dir + QLatin1Char('/') + pairs.at(i), content.toUtf8());
    }
}

// Points the user settings of this process into dir.
inline void useSettingsFolder(const QString &dir)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
}

} // namespace helptest
