/*
 * Implements the SQL file editor: a vertical splitter with the text editor above and a tab widget
 * of result grid and messages below. A run goes from startRun or startListing through prepareRun,
 * which checks the connection, opens a transaction for statement runs, creates and wires the query
 * thread once, and clears the outputs. It then goes to startJob, which hands the job to that
 * thread. The thread's column, row and message signals reach the views only while runActive is
 * set. threadFinished clears runActive, records the elapsed time and reports the end unless
 * stopThread ended the run. transactionPending, set by prepareRun, is cleared by commit or
 * rollback through endTransaction, and the destructor rolls back when it is still set.
 */
#include "SQLFileEditor.h"

#include "BoundedRead.h"

#include "DFLog.h"
#include "DFPrompts.h"
#include "PLWListBoxOutput.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "SQLFile.h"
#include "SQLQueryThread.h"
#include "SQLResultModel.h"
#include "SQLStatements.h"
#include "ScriptSplitter.h"
#include "TextEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Prefix of the settings keys holding the comment templates; the insert-comment slots append
// "File" or "Statement" to it.
const QString commentsKey = QStringLiteral("/Plinthwork/SQLFileEditorEditorArea/Defaults/Comments/");

// Qt's "offscreen" and "minimal" platforms have no screen to show a dialog on, so slotPrint
// returns at once on them.
bool canShowDialogs()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

SQLFileEditor::SQLFileEditor(SQLFile *file, QWidget *parent, const char *name)
    : MVCEditor(file, parent, name ? name : "SQLFileEditor")
{
    // Zero margins let the splitter fill the editor; the stretch factors 3 and 2 below give the
    // text three fifths of any extra height.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter);

    // The text editor works on the file's own document, so every edit here is an edit of the
    // file's text.
    textEditor = new qzwidgets::TextEditor(splitter, file->getDocument(), "SQLFileEditorEditorArea");
    textEditor->setHighlight(file->getHighlight());
    bottom = new QTabWidget(splitter);
    bottom->setTabPosition(QTabWidget::South);
    resultModel = new SQLResultModel(this);
    resultView = new QTableView(bottom);
    resultView->setModel(resultModel);
    resultView->setWordWrap(false);
    // Row height is one text line plus 6 pixels, so each result row shows a single line, matching
    // the word wrap turned off above.
    resultView->verticalHeader()->setDefaultSectionSize(resultView->fontMetrics().height() + 6);
    bottom->addTab(resultView, tr("Results"));
    messages = new PLWListBoxOutput(bottom);
    bottom->addTab(messages, tr("Messages"));
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    connect(textEditor, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { emit signalChangedPosition(getCursorLine(), getCursorColumn()); });
    connect(textEditor, &QPlainTextEdit::copyAvailable, this, &SQLFileEditor::signalChangedCanCopy);
    setFocusProxy(textEditor);
}

SQLFileEditor::~SQLFileEditor()
{
    // The wait is bounded by stopTimeoutMs, so closing never blocks longer than that on a hung
    // statement.
    if (queryThread && queryThread->isRunning())
        queryThread->stop(stopTimeoutMs);
    if (transactionPending) {
        // Closing without an answer keeps nothing half done.
        if (SQLConnection *c = getSQLConnection(); c && c->getConnection())
            c->getConnection()->rollback();
        docframe::logWarning(QStringLiteral("SQL editor closed: the open transaction was rolled back"));
    }
}

SQLFile *SQLFileEditor::getSQLFile() const
{
    return qobject_cast<SQLFile *>(getMVCModel());
}

SQLConnection *SQLFileEditor::getSQLConnection() const
{
    SQLFile *file = getSQLFile();
    return file ? file->getSQLConnection() : nullptr;
}

bool SQLFileEditor::getHasSelection() const { return textEditor->textCursor().hasSelection(); }
bool SQLFileEditor::getIsReadOnly() const { return textEditor->isReadOnly(); }
int SQLFileEditor::getCursorLine() const { return textEditor->getCursorLine(); }
int SQLFileEditor::getCursorColumn() const { return textEditor->getCursorColumn(); }
int SQLFileEditor::getNumRows() const { return resultModel->rowCount(); }
int SQLFileEditor::getNumCols() const { return resultModel->columnCount(); }
bool SQLFileEditor::getLineNumbers() const { return textEditor->getLineNumbers(); }
bool SQLFileEditor::getOverwriteMode() const { return textEditor->overwriteMode(); }

void SQLFileEditor::setOverwriteMode(bool on)
{
    if (on == textEditor->overwriteMode())
        return;
    textEditor->setOverwriteMode(on);
    emit signalChangedOverwriteMode(on);
}

QString SQLFileEditor::getScriptDialect() const
{
    // The connected data source's name decides first; an unknown name (empty dialect), no
    // connection or a closed connection falls back to the file's highlighting.
    SQLConnection *connection = getSQLConnection();
    QTConnection *c = connection ? connection->getConnection() : nullptr;
    if (c && c->getIsConnected()) {
        // The name read at the login, from ODBC or from a native source.
        const QString dialect = qzwidgets::ScriptRule::dialectOfDbms(c->getRDBMSName());
        if (!dialect.isEmpty())
            return dialect;
    }
    SQLFile *file = getSQLFile();
    return file ? file->getHighlight() : QString();
}

bool SQLFileEditor::getIsRunning() const
{
    return queryThread && queryThread->isRunning();
}

bool SQLFileEditor::getOffersListing(sqlext::Listing kind) const
{
    SQLConnection *connection = getSQLConnection();
    QTConnection *c = connection ? connection->getConnection() : nullptr;
    // Without any connection this answers true; the missing connection is then reported by
    // prepareRun when the listing is asked for.
    return !c || c->offersListing(kind);
}

bool SQLFileEditor::getCanStop() const
{
    SQLConnection *connection = getSQLConnection();
    QTConnection *c = connection ? connection->getConnection() : nullptr;
    return !c || c->getCanStopStatements();
}

void SQLFileEditor::reportError(const QString &text)
{
    // Also brings the Messages tab to the front, so the error is seen even when the grid was
    // showing.
    messages->slotAppend(QStringLiteral("ERROR"), text);
    bottom->setCurrentWidget(messages);
}

bool SQLFileEditor::prepareRun(bool inTransaction)
{
    // Order matters: connection, then busy thread, then transaction, then thread set-up, then
    // clearing, so a refused run leaves the previous results and messages in place.
    SQLConnection *connection = getSQLConnection();
    QTConnection *c = connection ? connection->getConnection() : nullptr;
    // Each refusal both reports the error and emits signalFinishedQuery with type 1, so whoever
    // waits for the end of a run always gets one.
    if (!c || !c->getIsConnected()) {
        const QString text = tr("This SQL file has no open data-source connection.");
        reportError(text);
        emit signalFinishedQuery(text, 1);
        return false;
    }
    if (getIsRunning()) {
        // A run that would not stop keeps the connection: no second run on it.
        const QString text = tr("The previous query is still running on this connection.");
        reportError(text);
        emit signalFinishedQuery(text, 1);
        return false;
    }
    // Only when no transaction is pending yet: consecutive runs join the same transaction until
    // commit or rollback ends it. If none can be started, the run still goes ahead, with a
    // warning.
    if (inTransaction && !transactionPending) {
        if (c->transaction())
            setTransactionPending(true);
        else
            messages->slotAppend(QStringLiteral("WARNING"), tr("The data source runs each statement on its own "
                                                               "(no transaction could be started)."));
    }
    // The thread is created and connected once. queryThread is a QPointer, so if that thread
    // object is deleted it reads null and a fresh one is made here.
    if (!queryThread) {
        queryThread = new SQLQueryThread(this);
        connect(queryThread, &SQLQueryThread::signalColumns, this, [this](const QStringList &headers) {
            // Each handler checks runActive, so signals still queued from a run that stopThread
            // already ended are dropped.
            if (!runActive)
                return;
            resultModel->setColumns(headers);
            bottom->setCurrentWidget(resultView);
            emit signalNumCols(resultModel->columnCount());
            emit signalNumRows(0);
        });
        connect(queryThread, &SQLQueryThread::signalRows, this, [this](SQLResultChunk rows) {
            // A null chunk carries no rows and is ignored.
            if (!runActive || !rows)
                return;
            resultModel->appendRows(*rows);
            emit signalNumRows(resultModel->rowCount());
        });
        connect(queryThread, &SQLQueryThread::signalMessage, this, [this](const QString &category, const QString &text) {
            if (runActive)
                messages->slotAppend(category, text);
        });
        connect(queryThread, &QThread::finished, this, &SQLFileEditor::threadFinished);
    }
    messages->slotClear();
    resultModel->clear();
    emit signalNumRows(0);
    emit signalNumCols(0);
    // The timer starts only after every check passed; threadFinished and stopThread read it for
    // the elapsed seconds.
    runTimer.start();
    return true;
}

bool SQLFileEditor::startRun(bool toFile, const QString &fileName)
{
    QTextCursor cursor = textEditor->textCursor();
    QString text = textEditor->toPlainText();
    int firstLine = 0;
    if (cursor.hasSelection()) {
        text = cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
        firstLine = textEditor->document()->findBlock(cursor.selectionStart()).blockNumber();
    }
    QString cut;
    const QString dialect = getScriptDialect();
    // The text is split before prepareRun, so text that cannot be cut into statements opens no
    // transaction and clears no results.
    const QList<SQLStatement> statements = splitStatements(text, dialect, &cut, firstLine);
    if (!cut.isEmpty()) {
        // Where a statement ends cannot be told: nothing runs.
        messages->slotClear();
        reportError(cut);
        emit signalFinishedQuery(cut, 1);
        return false;
    }
    if (statements.isEmpty()) {
        messages->slotClear();
        messages->slotAppend(QStringLiteral("WARNING"), tr("There is no statement to run."));
        emit signalFinishedQuery(tr("There is no statement to run."), 0);
        return false;
    }
    if (!prepareRun(true))
        return false;
    SQLQueryThread::Job job;
    job.kind = SQLQueryThread::Job::Statements;
    job.statements = statements;
    job.continueOnErrors = continueOnErrors;
    // Both flags apply only inside a pending transaction: savepoints are dropped for the "PG/SQL"
    // dialect, definitions are committed on a native connection. prepareRun has succeeded, so the
    // connection is not null here.
    job.dropSavepoints = transactionPending && dialect == QLatin1String("PG/SQL");
    job.commitDefinitions = transactionPending && getSQLConnection()->getConnection()->getIsNative();
    job.pageSize = pageSize;
    job.toFile = toFile ? fileName : QString();
    return startJob(job);
}

bool SQLFileEditor::startJob(const SQLQueryThread::Job &job)
{
    // runActive is set before the job starts, so signals emitted while startJob runs are already
    // accepted by the handlers.
    const QSqlDatabase db = getSQLConnection()->getConnection()->getSqlDatabase(false, QString());
    runActive = true;
    if (!queryThread->startJob(db, job))
        return false;
    // A run made at once on this thread has ended already.
    if (SQLQueryThread::runsOnOpeningThread(db))
        threadFinished();
    return true;
}

void SQLFileEditor::slotExecute()
{
    startRun(false, QString());
}

void SQLFileEditor::slotExecuteToFile()
{
    QString start;
    // The save dialog starts in the folder of the SQL file when the file has a name; an empty
    // answer cancels.
    if (SQLFile *file = getSQLFile(); file && !file->getFileName().isEmpty())
        start = QFileInfo(file->getFileName()).absolutePath();
    const QString fileName = docframe::Prompts::instance()->fileName(
        this, docframe::Prompts::SaveFile, tr("Execute to File"), start, tr("Text (*.txt);;All Files (*)"));
    if (fileName.isEmpty())
        return;
    slotExecuteToFile(fileName);
}

void SQLFileEditor::slotExecuteToFile(const QString &fileName)
{
    if (startRun(true, fileName))
        messages->slotAppend(QStringLiteral("INFORMATION"), tr("Results go to %1").arg(fileName));
}

void SQLFileEditor::slotExecuteNP()
{
    // Paging only means something while a run is active; otherwise the request is dropped.
    if (queryThread && runActive)
        queryThread->requestNextPage();
}

void SQLFileEditor::slotExecuteAll()
{
    if (queryThread && runActive)
        queryThread->requestAllPages();
}

QString SQLFileEditor::listingName() const
{
    QTextCursor cursor = textEditor->textCursor();
    if (!cursor.hasSelection()) {
        // The word at the cursor, with the dots of a qualified name.
        const QString line = cursor.block().text();
        // begin and end grow outwards from the cursor over letters, digits, '_', '.' and '$'. E.g.
        // in "from sales.orders x" with the cursor inside "orders", begin walks back past the dot
        // to "sales", giving "sales.orders".
        int begin = cursor.positionInBlock(), end = begin;
        auto part = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$'; };
        while (begin > 0 && part(line[begin - 1]))
            --begin;
        while (end < line.size() && part(line[end]))
            ++end;
        return line.mid(begin, end - begin);
    }
    return cursor.selectedText().trimmed();
}

bool SQLFileEditor::startListing(sqlext::Listing kind)
{
    // Checked before prepareRun, so an unavailable listing leaves the previous results in place.
    if (!getOffersListing(kind)) {
        const QString text = tr("This catalogue listing is not available on this data source.");
        reportError(text);
        emit signalFinishedQuery(text, 1);
        return false;
    }
    // Listings run without opening a transaction.
    if (!prepareRun(false))
        return false;
    SQLQueryThread::Job job;
    job.kind = SQLQueryThread::Job::Listing;
    job.listing = kind;
    job.pageSize = pageSize;
    // Schemas and data types are listed without a name; every other listing splits the object name
    // into catalog, schema and name parts.
    const bool named = kind != sqlext::Listing::Schemas && kind != sqlext::Listing::DataTypes;
    if (named)
        sqlext::splitQualifiedName(listingName(), &job.catalog, &job.schema, &job.name);
    return startJob(job);
}

void SQLFileEditor::showListing(sqlext::Listing kind) { startListing(kind); }
void SQLFileEditor::slotShowSchemas() { startListing(sqlext::Listing::Schemas); }
void SQLFileEditor::slotShowTables() { startListing(sqlext::Listing::Tables); }
void SQLFileEditor::slotShowViews() { startListing(sqlext::Listing::Views); }
void SQLFileEditor::slotShowColumns() { startListing(sqlext::Listing::Columns); }
void SQLFileEditor::slotShowIndexes() { startListing(sqlext::Listing::Indexes); }
void SQLFileEditor::slotShowPrimaryKey() { startListing(sqlext::Listing::PrimaryKey); }
void SQLFileEditor::slotShowForeignKeys() { startListing(sqlext::Listing::ForeignKeys); }
void SQLFileEditor::slotShowSpecialColumns() { startListing(sqlext::Listing::SpecialColumns); }
void SQLFileEditor::slotShowProcedures() { startListing(sqlext::Listing::Procedures); }
void SQLFileEditor::slotShowProcedureColumns() { startListing(sqlext::Listing::ProcedureColumns); }
void SQLFileEditor::slotShowDataTypes() { startListing(sqlext::Listing::DataTypes); }

void SQLFileEditor::threadFinished()
{
    // Returns at once when no run is active, so the direct call from startJob, the queued finished
    // signal and a run already ended by stopThread each report at most once.
    if (!runActive)
        return;
    runActive = false;
    elapsedSeconds = double(runTimer.elapsed()) / 1000.0;
    emit signalElapsedSeconds(elapsedSeconds);
    // The final row and column counts are sent again, as rows may have arrived after the last
    // count signal.
    emit signalNumRows(resultModel->rowCount());
    emit signalNumCols(resultModel->columnCount());
    if (queryThread->wasStopped())
        return; // reported by whoever stopped it
    const QString message = queryThread->getEndMessage();
    const int type = queryThread->getEndType();
    // Type 1 means an error: the Messages tab is brought forward before the end is announced.
    if (type == 1)
        bottom->setCurrentWidget(messages);
    emit signalFinishedQuery(message, type);
}

bool SQLFileEditor::stopThread()
{
    // With no thread running there is nothing to wait for; runActive is cleared so late signals
    // are ignored.
    if (!queryThread || !queryThread->isRunning()) {
        runActive = false;
        return true;
    }
    const bool ended = queryThread->stop(stopTimeoutMs);
    // When the thread did not end in time, runActive stays set, so its later end still goes
    // through threadFinished.
    if (!ended) {
        reportError(tr("The query did not stop in time; the connection stays busy until it ends."));
        return false;
    }
    messages->slotAppend(QStringLiteral("INFORMATION"), tr("Cancelled statement."));
    // The end is reported by the caller: the queued end of the thread is not.
    elapsedSeconds = double(runTimer.elapsed()) / 1000.0;
    // Clearing runActive here makes the queued finished signal of the stopped thread do nothing in
    // threadFinished.
    runActive = false;
    emit signalElapsedSeconds(elapsedSeconds);
    return true;
}

void SQLFileEditor::setTransactionPending(bool pending)
{
    if (pending == transactionPending)
        return;
    // Only the opening of a transaction is signalled; clearing it after commit or rollback emits
    // nothing.
    transactionPending = pending;
    // Announced when one opens: the window then offers commit and rollback,
    // and takes them back itself once the user ends the transaction.
    if (pending)
        emit transactionStatusChanged();
}

bool SQLFileEditor::endTransaction(bool commitIt)
{
    SQLConnection *connection = getSQLConnection();
    QTConnection *c = connection ? connection->getConnection() : nullptr;
    // Refused without a connection, and while the thread is running and not paused, since a
    // statement may still be using the connection.
    if (!c || (queryThread && queryThread->isRunning() && !queryThread->isPaused()))
        return false;
    const bool ok = commitIt ? c->commit() : c->rollback();
    if (ok) {
        messages->slotAppend(QStringLiteral("INFORMATION"),
                             commitIt ? tr("Transaction committed.") : tr("Transaction rolled back."));
        setTransactionPending(false);
    } else {
        // The text comes from the database's last error; transactionPending stays set, so the
        // transaction can still be ended later.
        reportError((commitIt ? tr("Commit failed: %1") : tr("Rollback failed: %1"))
                        .arg(c->getSqlDatabase(false, QString()).lastError().text()));
    }
    return ok;
}

bool SQLFileEditor::commit()
{
    return endTransaction(true);
}

bool SQLFileEditor::rollback()
{
    return endTransaction(false);
}

bool SQLFileEditor::doQueryEndTransaction()
{
    // Cancel returns false and keeps the file open. Otherwise the run is stopped first, because
    // endTransaction refuses while the thread is running and not paused.
    if (!transactionPending)
        return true;
    const QMessageBox::StandardButton answer = docframe::Prompts::instance()->question(
        this, tr("Open transaction"), tr("Commit the open transaction of this SQL file?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    stopThread();
    return answer == QMessageBox::Yes ? commit() : rollback();
}

// --- editing ---------------------------------------------------------------------------

void SQLFileEditor::slotPrint()
{
    // The text editor's whole document is printed after the dialog is accepted; no page range is
    // applied.
    if (!canShowDialogs())
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        textEditor->print(&printer);
}

void SQLFileEditor::slotInsertFile()
{
    const QString name = docframe::Prompts::instance()->fileName(this, docframe::Prompts::OpenFile, tr("Insert a file"),
                                                                 QString(), tr("SQL (*.sql);;All Files (*)"));
    if (name.isEmpty())
        return;
    QByteArray bytes;
    QString why;
    // The bytes are read through BoundedRead, decoded as UTF-8 and inserted at the cursor; a
    // failed read inserts nothing and reports why.
    if (!BoundedRead::read(name, &bytes, &why)) {
        reportError(tr("Cannot read %1: %2").arg(name, why));
        return;
    }
    textEditor->insertPlainText(QString::fromUtf8(bytes));
}

void SQLFileEditor::slotCut() { textEditor->cut(); }

void SQLFileEditor::slotCopy()
{
    // The grid copies its selected cells whole; else the text's selection.
    if (resultView->hasFocus() && resultView->selectionModel() && resultView->selectionModel()->hasSelection()) {
        QApplication::clipboard()->setText(resultModel->copyText(resultView->selectionModel()->selectedIndexes()));
        return;
    }
    textEditor->copy();
}

void SQLFileEditor::slotPaste() { textEditor->paste(); }
// The copy of the cursor edits the same document, so the selection is removed from the text.
void SQLFileEditor::slotDelete() { textEditor->textCursor().removeSelectedText(); }
void SQLFileEditor::slotSelectAll() { textEditor->selectAll(); }

namespace {

// Applies edit to every line that the selection (or the cursor) touches.
void forSelectedLines(qzwidgets::TextEditor *editor, const std::function<void(QTextCursor &)> &edit)
{
    // Works on whole blocks (lines) from the one holding the selection start to the one holding
    // its end.
    QTextCursor cursor = editor->textCursor();
    QTextDocument *doc = editor->document();
    const int first = doc->findBlock(cursor.selectionStart()).blockNumber();
    int last = doc->findBlock(cursor.selectionEnd()).blockNumber();
    if (cursor.hasSelection() && last > first && doc->findBlock(cursor.selectionEnd()).position() == cursor.selectionEnd())
        --last;
    // One edit block, so the whole indent or unindent is undone in one step.
    cursor.beginEditBlock();
    for (int n = first; n <= last; ++n) {
        QTextCursor line(doc->findBlockByNumber(n));
        edit(line);
    }
    cursor.endEditBlock();
}

} // namespace

void SQLFileEditor::slotIndent()
{
    // Four spaces go at the start of each touched line, even an empty one.
    forSelectedLines(textEditor, [](QTextCursor &line) { line.insertText(QStringLiteral("    ")); });
}

void SQLFileEditor::slotUnindent()
{
    // Removes one leading tab, or else up to four leading spaces. E.g. "  \tx" loses its two
    // spaces and keeps the tab, while "      x" loses four of its six.
    forSelectedLines(textEditor, [](QTextCursor &line) {
        const QString text = line.block().text();
        int n = 0;
        if (text.startsWith(u'\t'))
            n = 1;
        else
            while (n < 4 && n < text.size() && text[n] == u' ')
                ++n;
        line.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, n);
        line.removeSelectedText();
    });
}

void SQLFileEditor::slotCompleteWord()
{
    // Completes the word before the cursor with the first longer word of the
    // text that starts with it.
    QTextCursor cursor = textEditor->textCursor();
    const QString line = cursor.block().text();
    int begin = cursor.positionInBlock();
    // The prefix is made of letters, digits and '_' only, so a dot before the cursor ends it.
    while (begin > 0 && (line[begin - 1].isLetterOrNumber() || line[begin - 1] == u'_'))
        --begin;
    const QString prefix = line.mid(begin, cursor.positionInBlock() - begin);
    if (prefix.isEmpty())
        return;
    static const QRegularExpression words(QStringLiteral("[\\w]+"));
    auto it = words.globalMatch(textEditor->toPlainText());
    while (it.hasNext()) {
        const QString word = it.next().captured();
        // The match is case-insensitive and must be longer, so the prefix word itself is skipped.
        // The first such word in text order wins, and its remaining letters are inserted as
        // written.
        if (word.size() > prefix.size() && word.startsWith(prefix, Qt::CaseInsensitive)) {
            cursor.insertText(word.mid(prefix.size()));
            textEditor->setTextCursor(cursor);
            return;
        }
    }
}

void SQLFileEditor::slotInsertFileComment()
{
    // A missing template reads as empty and inserts nothing. %NAME% becomes the file's list-view
    // text.
    QString text = QSettings().value(commentsKey + QStringLiteral("File")).toString();
    SQLFile *file = getSQLFile();
    text.replace(QStringLiteral("%NAME%"), file ? file->getListViewItemText() : QString());
    // A cursor made on the document stands at position 0, so the comment goes to the top of the
    // file, ending with a newline.
    QTextCursor cursor(textEditor->document());
    cursor.insertText(text.endsWith(u'\n') || text.isEmpty() ? text : text + u'\n');
}

void SQLFileEditor::slotInsertStatementComment()
{
    QString text = QSettings().value(commentsKey + QStringLiteral("Statement")).toString();
    // Only the current line is split. %NAME% becomes the first space-separated word of its first
    // statement, e.g. "SELECT", or nothing on a line with no statement.
    const QList<SQLStatement> here = splitStatements(textEditor->textCursor().block().text(), getScriptDialect());
    text.replace(QStringLiteral("%NAME%"), here.isEmpty() ? QString() : here.first().text.section(u' ', 0, 0));
    QTextCursor cursor = textEditor->textCursor();
    // The comment is inserted above the current line, at its start.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.insertText(text.endsWith(u'\n') || text.isEmpty() ? text : text + u'\n');
}

void SQLFileEditor::slotFind()
{
    bool ok = false;
    const QString text = docframe::Prompts::instance()->text(this, tr("Find"), tr("Find:"), findText, &ok);
    if (!ok || text.isEmpty())
        return;
    findText = text;
    slotFindNext();
}

void SQLFileEditor::slotFindNext()
{
    if (findText.isEmpty())
        return;
    // On a miss the search wraps once from the start; a second miss is reported in the messages.
    if (!textEditor->find(findText)) {
        // From the start once more.
        QTextCursor cursor = textEditor->textCursor();
        cursor.movePosition(QTextCursor::Start);
        textEditor->setTextCursor(cursor);
        if (!textEditor->find(findText))
            messages->slotAppend(QStringLiteral("INFORMATION"), tr("\"%1\" not found.").arg(findText));
    }
}

void SQLFileEditor::slotReplace()
{
    bool ok = false;
    const QString what = docframe::Prompts::instance()->text(this, tr("Replace"), tr("Find:"), findText, &ok);
    if (!ok || what.isEmpty())
        return;
    const QString with = docframe::Prompts::instance()->text(this, tr("Replace"), tr("Replace with:"), QString(), &ok);
    if (!ok)
        return;
    findText = what;
    QTextCursor edit(textEditor->document());
    edit.beginEditBlock();
    int count = 0;
    // Every occurrence is replaced, case-sensitively, within one edit block, so a single undo
    // restores the text.
    QTextCursor found = textEditor->document()->find(what, 0, QTextDocument::FindCaseSensitively);
    while (!found.isNull()) {
        found.insertText(with);
        ++count;
        // The search goes on from the end of the inserted text, so a replacement that contains the
        // search text is not found again.
        found = textEditor->document()->find(what, found.position(), QTextDocument::FindCaseSensitively);
    }
    edit.endEditBlock();
    messages->slotAppend(QStringLiteral("INFORMATION"), tr("%1 replacement(s).").arg(count));
}

void SQLFileEditor::slotToggleLineNumbers()
{
    textEditor->setLineNumbers(!textEditor->getLineNumbers());
}

void SQLFileEditor::slotToggleSelectionMargin()
{
    selectionMargin = !selectionMargin;
    // The document margin switches between 8 and 2 pixels.
    textEditor->document()->setDocumentMargin(selectionMargin ? 8 : 2);
}

void SQLFileEditor::slotGotoLine(int line)
{
    // Lines count from 1 here and from 0 in moveCursor; 0 or a negative line goes to the first
    // line.
    textEditor->moveCursor(qMax(0, line - 1), 0);
    textEditor->setFocus();
}
