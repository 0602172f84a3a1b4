#pragma once
// MVCModelFile: a document stored in one file. It keeps the file name, the
// open-with-editor flag, the modified flag and the loaded mark, and runs the
// open, save, save-as and close commands around the two file hooks
// doDataRead and doDataWrite. The base hooks write the document element with
// its common attributes and every child's doSave, through the ordered
// writer, and read the element back with doLoad.

#include "MVCModel.h"

#include <functional>

class MVCModelFile : public MVCModel
{
    Q_OBJECT

public:
    // The answer to "save changes?" when a modified document closes.
    enum QuerySaveAnswer { QuerySave, QueryDiscard, QueryCancel };

    MVCModelFile(MVCModel *parent, const char *name = nullptr);
    ~MVCModelFile() override;

    QString getFileName() const;
    virtual void setFileName(const QString &fileName);
    // The browser row: the name, else the file's base name, else "Untitled";
    // a new name or file shows at once.
    QString getListViewItemText() const override;
    void setName(const QString &name) override;
    // Sets the row's text from getListViewItemText().
    void refreshListViewItemText();
    // The extension of this kind of file, with its dot (".cm").
    virtual QString getFileExtension();
    // What the document is, for the user ("SQL file", "project" ...).
    virtual QString getKindName() const;

    bool getOpenWithEditor() const;
    virtual void setOpenWithEditor(bool on);

    bool getModified() const;
    // Emits signalChangedModification when the flag changes.
    virtual void setModified(bool modified);

    // Set after a successful read (or write), cleared by doDataClear.
    bool getIsLoaded() const;
    void setLoaded(bool loaded);

    // Writes the whole document to fileName; false on failure.
    virtual bool doDataWrite(const QString &fileName);
    // Reads the whole document from fileName; false on failure, leaving
    // the document as it was.
    virtual bool doDataRead(const QString &fileName);
    // Whether fileName can be read at all (the base: a well-formed XML
    // file); slotOpen asks before it clears the document.
    virtual bool doDataCheck(const QString &fileName, QString *why);
    // Deletes every child and clears the loaded mark.
    virtual bool doDataClear();

    // Asks whether to save a modified document and saves it when told to;
    // false when the user cancels or the save fails.
    virtual bool doQueryClose();
    // "Save changes?" is a question of docframe's prompts (DFPrompts.h):
    // Save, Discard or Cancel; where nobody can answer, cancel, so nothing
    // is lost.
    // The file name for save-as; empty when cancelled. The base asks the
    // prompts for a file name.
    virtual QString getSaveFileName();

public slots:
    // Reads fileName into the document (clearing what it held) and makes it
    // the document's file.
    virtual bool slotOpen(const QString &fileName);
    virtual bool slotSave();
    virtual bool slotSaveAs();
    bool slotCloseEditor() override;

signals:
    void signalChangedModification(bool modified);
    void signalChangedCanPaste(bool can);

protected:
    // The file name for save-as, with the extension appended when missing.
    QString withExtension(const QString &fileName);
    static QuerySaveAnswer querySave(MVCModelFile *file);

private:
    QString fileName;
    bool openWithEditor = false;
    bool modified = false;
    bool loaded = false;
};
