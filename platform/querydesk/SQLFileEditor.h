#pragma once
// SQLFileEditor: the editor of an SQL file. Above, the SQL text editor
// (line numbers, dialect highlighting); below, the result grid and the
// messages of the runs. Statements run in the editor's query thread on the
// connection of the file's project, in a transaction that commit() or
// rollback() ends.

#include "MVCEditor.h"
#include "SQLQueryThread.h"
#include "SqlExt.h"

#include <QElapsedTimer>
#include <QPointer>

class PLWListBoxOutput;
class QSplitter;
class QTableView;
class QTabWidget;
class SQLConnection;
class SQLFile;

class SQLResultModel;
namespace qzwidgets {
class TextEditor;
}

class SQLFileEditor : public MVCEditor
{
    Q_OBJECT
    Q_PROPERTY(bool overwriteMode READ getOverwriteMode WRITE setOverwriteMode)

public:
    explicit SQLFileEditor(SQLFile *file, QWidget *parent, const char *name = nullptr);
    ~SQLFileEditor() override;

    SQLFile *getSQLFile() const;
    SQLConnection *getSQLConnection() const;
    qzwidgets::TextEditor *getTextEditor() const { return textEditor; }
    SQLResultModel *getResultModel() const { return resultModel; }
    QTableView *getResultView() const { return resultView; }
    PLWListBoxOutput *getMessages() const { return messages; }
    // The thread that runs statements (null before the first run).
    SQLQueryThread *getQueryThread() const { return queryThread; }

    bool getHasSelection() const;
    bool getIsReadOnly() const;
    int getCursorLine() const;
    int getCursorColumn() const;
    int getNumRows() const;
    int getNumCols() const;
    double getElapsedSeconds() const { return elapsedSeconds; }
    bool getLineNumbers() const;
    bool getSelectionMargin() const { return selectionMargin; }
    bool getOverwriteMode() const;
    void setOverwriteMode(bool on);
    bool getTransactionPending() const { return transactionPending; }
    bool getIsRunning() const;
    // Whether the connection answers that catalogue listing, and whether a
    // running statement can be stopped on it (true without a connection).
    bool getOffersListing(sqlext::Listing kind) const;
    bool getCanStop() const;
    // The SQL dialect whose rule cuts the text into statements: that of the
    // connected data source, else the file's own (its highlighting).
    QString getScriptDialect() const;

    // Rows fetched a page at a time.
    int getPageSize() const { return pageSize; }
    void setPageSize(int rows) { pageSize = qMax(1, rows); }
    // With this on, a failing statement is reported and the run goes on.
    bool getContinueOnErrors() const { return continueOnErrors; }
    void setContinueOnErrors(bool on) { continueOnErrors = on; }

    // Stops the run: cancels the running statement on the driver and waits
    // (bounded) until the query thread has ended. The caller reports the
    // end of a run stopped this way; the editor does not. False when the
    // thread did not end in time.
    bool stopThread();
    bool commit();
    bool rollback();
    // Before the file closes: a pending transaction is committed or rolled
    // back as the user says; false when the user cancels.
    bool doQueryEndTransaction();

    // The most the query thread is waited for on a stop.
    static constexpr unsigned long stopTimeoutMs = 15000;

public slots:
    // Runs the statements of the selection, or of the whole text.
    void slotExecute();
    // The same with the results written to a text file that is asked for.
    void slotExecuteToFile();
    void slotExecuteToFile(const QString &fileName);
    // The next page of the open result, or all the rest of it.
    void slotExecuteNP();
    void slotExecuteAll();

    // Catalogue listings; the selected text, else the word at the cursor,
    // names the object ("catalog.schema.name" or fewer parts).
    void slotShowSchemas();
    void slotShowTables();
    void slotShowViews();
    void slotShowColumns();
    void slotShowIndexes();
    void slotShowPrimaryKey();
    void slotShowForeignKeys();
    void slotShowSpecialColumns();
    void slotShowProcedures();
    void slotShowProcedureColumns();
    void slotShowDataTypes();
    void showListing(sqlext::Listing kind);

    void slotPrint();
    void slotInsertFile();
    void slotCut();
    void slotCopy();
    void slotPaste();
    void slotDelete();
    void slotSelectAll();
    void slotIndent();
    void slotUnindent();
    void slotCompleteWord();
    void slotInsertFileComment();
    void slotInsertStatementComment();
    void slotFind();
    void slotFindNext();
    void slotReplace();
    void slotToggleLineNumbers();
    void slotToggleSelectionMargin();
    // Puts the cursor at the start of a line (from 1, kept within the text).
    void slotGotoLine(int line);

signals:
    void signalElapsedSeconds(double seconds);
    void signalNumRows(int rows);
    void signalNumCols(int columns);
    void signalChangedPosition(int line, int column);
    void signalChangedOverwriteMode(bool overwrite);
    void signalChangedCanCopy(bool can);
    // Once per run (not for one ended by stopThread): an empty message for
    // success, else the message; type 1 for an error.
    void signalFinishedQuery(const QString &message, const int type);
    // A transaction was opened on the connection.
    void transactionStatusChanged();

private:
    bool startRun(bool toFile, const QString &fileName);
    bool startListing(sqlext::Listing kind);
    bool startJob(const SQLQueryThread::Job &job);
    bool prepareRun(bool inTransaction);
    void threadFinished();
    void setTransactionPending(bool pending);
    bool endTransaction(bool commitIt);
    QString listingName() const;
    void reportError(const QString &text);

    qzwidgets::TextEditor *textEditor;
    QTabWidget *bottom;
    QTableView *resultView;
    SQLResultModel *resultModel;
    PLWListBoxOutput *messages;
    QSplitter *splitter;
    QPointer<SQLQueryThread> queryThread;
    QElapsedTimer runTimer;
    double elapsedSeconds = 0.0;
    int pageSize = 500;
    bool continueOnErrors = false;
    bool transactionPending = false;
    bool selectionMargin = true;
    bool runActive = false;
    QString findText;
    QString statementsText;
};
