/*
 * A model of an SQL text file. The text lives in a TextDocument that belongs to the file, and each
 * edit marks the file modified except while the loading flag is set during a read or clear. Reads
 * are size-bounded and decoded as UTF-8, falling back to Latin-1; writes are UTF-8. slotOpenEditor
 * brings forward an existing editor, or loads the file once and creates an SQLFileEditor, placed
 * in a tab when the editor parent is a QTabWidget.
 */
#include "SQLFile.h"

#include "BoundedRead.h"

#include "DFLog.h"
#include "SQLConnection.h"
#include "SQLFileEditor.h"
#include "TextEditor.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTabWidget>

SQLFile::SQLFile(MVCModel *parent, const char *name)
    : MVCModelFile(parent, name), document(new qzwidgets::TextDocument(this)), highlight(QStringLiteral("SQL92"))
{
    if (!parent)
        setName(QStringLiteral("Untitled"));
    // Loading sets `loading`, so replacing the text from disk does not count as a user edit.
    connect(document, &QTextDocument::contentsChanged, this, [this] {
        if (!loading)
            setModified(true);
    });
}

SQLFile::~SQLFile() = default;

QString SQLFile::getKindName() const
{
    return tr("SQL file");
}

QString SQLFile::getFileExtension()
{
    return QStringLiteral(".sql");
}

QString SQLFile::getListViewItemText() const
{
    const QString file = getFileName();
    return file.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(file).fileName();
}

QPixmap SQLFile::getIcon() const
{
    // The pixmap is made once and cached under its key.
    return *insertPixmapIfMissing(QStringLiteral("SQLFile"), [] { return QPixmap(QStringLiteral(":/SQLEditor16x16.png")); });
}

QString SQLFile::getSQL() const
{
    return document->toPlainText();
}

void SQLFile::setSQL(const QString &sql)
{
    // Equal text is skipped, so it fires no contentsChanged and so no modified mark.
    if (sql == document->toPlainText())
        return;
    document->setPlainText(sql);
}

QString SQLFile::getHighlight() const
{
    return highlight;
}

void SQLFile::setHighlight(const QString &dialect)
{
    highlight = dialect;
    // The new dialect is applied to an open editor at once.
    if (SQLFileEditor *editor = getSQLFileEditor())
        editor->getTextEditor()->setHighlight(dialect);
}

SQLConnection *SQLFile::getSQLConnection() const
{
    // Gives null when that parent is not an SQLConnection.
    return qobject_cast<SQLConnection *>(getParent("SQLConnection"));
}

SQLFileEditor *SQLFile::getSQLFileEditor() const
{
    return qobject_cast<SQLFileEditor *>(getEditor());
}

bool SQLFile::doDataWrite(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        docframe::logWarning(QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
        return false;
    }
    const QByteArray bytes = getSQL().toUtf8();
    // A short write and a failed flush both count as failure.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        docframe::logWarning(QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
        return false;
    }
    return true;
}

bool SQLFile::doDataCheck(const QString &fileName, QString *why)
{
    QFile file;
    // Only checks that the file can be opened within the bounds; the reason goes to `why`.
    return BoundedRead::open(&file, fileName, why);
}

bool SQLFile::doDataRead(const QString &fileName)
{
    QByteArray bytes;
    QString why;
    if (!BoundedRead::read(fileName, &bytes, &why)) {
        docframe::logWarning(QStringLiteral("cannot read %1: %2").arg(fileName, why));
        return false;
    }
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    if (decode.hasError()) {
        // Not UTF-8: taken as Latin-1, so no byte is lost.
        docframe::logWarning(QStringLiteral("%1 is not UTF-8 text; read as Latin-1").arg(fileName));
        // Latin-1 maps each byte to one character, so any byte sequence decodes.
        text = QString::fromLatin1(bytes);
    }
    loading = true;
    document->setPlainText(text);
    loading = false;
    // Sets the loaded flag after the text is replaced.
    setLoaded(true);
    return true;
}

bool SQLFile::doDataClear()
{
    loading = true;
    document->clear();
    loading = false;
    return MVCModelFile::doDataClear();
}

bool SQLFile::doQueryClose()
{
    // The editor may refuse the close by declining to end its transaction.
    if (SQLFileEditor *editor = getSQLFileEditor())
        if (!editor->doQueryEndTransaction())
            return false;
    return MVCModelFile::doQueryClose();
}

bool SQLFile::slotOpenEditor()
{
    if (SQLFileEditor *open = getSQLFileEditor()) {
        // An editor inside a tab sits in the tab widget's inner stack, so the QTabWidget is its
        // grandparent.
        if (auto *tabs = qobject_cast<QTabWidget *>(open->parentWidget() ? open->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(open);
        open->show();
        return true;
    }
    // The file is read only once, when it is not loaded yet and exists; a new file opens empty.
    if (!getIsLoaded() && !getFileName().isEmpty() && QFileInfo::exists(getFileName())) {
        if (!doDataRead(getFileName()))
            return false;
        // A fresh read leaves the file unmodified.
        setModified(false);
    }
    QWidget *parent = getEditorParent();
    auto *tabs = qobject_cast<QTabWidget *>(parent);
    // addTab reparents the editor, so it gets no parent of its own when tabs are used.
    auto *editor = new SQLFileEditor(this, tabs ? nullptr : parent);
    setEditor(editor);
    if (tabs) {
        const int index = tabs->addTab(editor, QIcon(getIcon()), getListViewItemText());
        tabs->setCurrentIndex(index);
    } else {
        editor->show();
    }
    return true;
}
