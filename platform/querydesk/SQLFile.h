#pragma once
// SQLFile: a document of SQL text, stored as a UTF-8 text file (".sql").
// Its text lives in a shared text document that its editor shows; its
// highlighting follows the SQL dialect it is given (a project sets that of
// its first physical model). A file inside a project runs against the
// project's connection.

#include "MVCModelFile.h"

#include <QPointer>

class SQLConnection;
class SQLFileEditor;
namespace qzwidgets {
class TextDocument;
}

class SQLFile : public MVCModelFile
{
    Q_OBJECT

public:
    explicit SQLFile(MVCModel *parent, const char *name = nullptr);
    ~SQLFile() override;

    QString getFileExtension() override;
    QString getKindName() const override;
    QString getListViewItemText() const override;
    QPixmap getIcon() const override;

    // The whole text; setSQL replaces it (and marks the file modified when
    // it changes).
    virtual QString getSQL() const;
    virtual void setSQL(const QString &sql);
    // The SQL dialect of the highlighting ("PG/SQL", "MY/SQL", ...).
    virtual QString getHighlight() const;
    virtual void setHighlight(const QString &dialect);

    qzwidgets::TextDocument *getDocument() const { return document; }
    // The connection of the project this file belongs to, or null.
    SQLConnection *getSQLConnection() const;
    SQLFileEditor *getSQLFileEditor() const;

    bool doDataWrite(const QString &fileName) override;
    bool doDataRead(const QString &fileName) override;
    bool doDataCheck(const QString &fileName, QString *why) override;
    bool doDataClear() override;
    // A modified file asks to be saved; a pending transaction of its
    // editor asks to be committed or rolled back.
    bool doQueryClose() override;

public slots:
    // Creates the editor in the editor parent (a new page of a tab widget)
    // or shows the open one; reads the file first when it is not loaded.
    bool slotOpenEditor() override;

private:
    qzwidgets::TextDocument *document;
    QString highlight;
    bool loading = false;
};
