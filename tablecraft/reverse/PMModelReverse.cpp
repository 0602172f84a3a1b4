// Reverse engineering into a physical model: the start of a run with its
// selection dialog, the handling of the pacing threads' events on the GUI
// thread (one object made and loaded per creation event, boxes laid out in
// rows), the cancel, and the generic catalogue name readers.

#include "PMModel.h"

#include "DDiagramEditorCanvas.h"
#include "DFPrompts.h"
#include "MVCEditor.h"
#include "PLWTabDialog.h"
#include "PMDomain.h"
#include "PMKinds.h"
#include "PMNameSelect.h"
#include "PMReverseState.h"
#include "PMReverseThreads.h"
#include "PMSequence.h"
#include "PMStoredCode.h"
#include "PMTableNormal.h"
#include "PMView.h"
#include "QTConnection.h"
#include "SQLConnection.h"
#include "SqlExt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QSqlDatabase>

namespace {
struct ReverseKindText {
    const char *tab;
    const char *icon;
    const char *progress;
    const char *loaded;
    // One object of the kind, and the kind in a list of failures.
    const char *one;
    const char *many;
};
// Per kind in ObjectType order.
const ReverseKindText reverseKindTexts[ReverseKindCount] = {
    {"Tables", ":/Table16x16.png", "Loading table information...", " tables loaded", "Table", "tables"},
    {"Views", ":/View16x16.png", "Loading view information...", " views loaded", "View", "views"},
    {"Procedures", ":/Procedure16x16.png", "Loading procedure information...", " procedures loaded ", "Procedure",
     "procedures"},
    {"Functions", ":/Function16x16.png", "Loading function information...", " functions loaded ", "Function",
     "functions"},
    {"Sequences", ":/Sequence16x16.png", "Loading sequence information...", " sequences loaded ", "Sequence",
     "sequences"},
    {"Triggers", ":/Trigger16x16.png", "Loading trigger information...", " triggers loaded ", "Trigger", "triggers"},
    {"Domains", ":/Domain_pm_16x16.png", "Loading domain information...", " domains loaded ", "Domain", "domains"},
};

// The names of a failure list, the first ten of them.
QString reverseNameList(const QStringList &names)
{
    constexpr qsizetype shown = 10;
    QString out = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() > shown)
        out += PMModel::tr(" and %1 more").arg(names.size() - shown);
    return out;
}

// The kinds table's rows that reverse engineering reads, by event kind (the
// kind's tab, from 0).
const pmkinds::Row *reverseRow(int kind)
{
    for (const pmkinds::Row &row : pmkinds::rows())
        if (row.reverse && row.reverseTabs == kind + 1)
            return &row;
    return nullptr;
}

int reverseKindOf(const pmkinds::Row *row) { return row ? row->reverseTabs - 1 : ReverseEndOfRun; }

// The kind armed after each kind's end, in the table's run order.
int reverseNextKind(int kind)
{
    const QList<const pmkinds::Row *> order = pmkinds::inOrder(&pmkinds::Row::reverseRun);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        if (reverseKindOf(order.at(i)) == kind)
            return reverseKindOf(order.at(i + 1));
    return ReverseEndOfRun;
}

// A run that reads at least this many tables of one schema reads the
// columns of the whole schema with one catalogue call.
constexpr int reverseColumnsBatchFrom = 16;

QString reverseSchemaKey(const QString &catalog, const QString &schema)
{
    return catalog + QChar(0x1f) + schema;
}

QString reverseTableKey(const QString &catalog, const QString &schema, const QString &table)
{
    return reverseSchemaKey(catalog, schema) + QChar(0x1f) + table;
}

const QSqlDriver *reverseDriver(QTConnection *connection)
{
    if (!connection)
        return nullptr;
    const QSqlDatabase db = connection->getSqlDatabase(true, QString());
    return db.isValid() ? db.driver() : nullptr;
}
// The run adds its shapes as a file's, which come with their format: at
// its end they take a new shape's (as a reopened model's would), so that
// the first save after the run is the stable one.
void reverseLoadDefaults(PMModel *model)
{
    for (MVCModel *m : model->getModels(QString(), QString(), QStringLiteral("DObject"), -1))
        if (auto *shape = qobject_cast<DObject *>(m); shape && !shape->getDefaultsLoaded())
            shape->doLoadDefaults();
}
} // namespace

// --- catalogue names ---

QString PMCatalogName::qualified() const
{
    if (!catalog.isEmpty())
        return schema.isEmpty() ? catalog + QStringLiteral("..") + name
                                : catalog + QLatin1Char('.') + schema + QLatin1Char('.') + name;
    return schema.isEmpty() ? name : schema + QLatin1Char('.') + name;
}

QString PMCatalogName::boxName() const { return schema.isEmpty() ? name : schema + QLatin1Char('.') + name; }

PMCatalogName PMCatalogName::parse(const QString &qualified)
{
    PMCatalogName n;
    MVCModel::getParsedFilter(qualified, &n.catalog, &n.schema, &n.name);
    return n;
}

PMCatalogName PMModel::getCatalogName(const QString &qualified) const
{
    if (reverseState) {
        const auto it = reverseState->catalogNames.constFind(qualified);
        if (it != reverseState->catalogNames.constEnd())
            return *it;
    }
    if (const PMCatalogName *noted = getNotedName(qualified))
        return *noted;
    return PMCatalogName::parse(qualified);
}

QString PMModel::addCatalogName(const PMCatalogName &name)
{
    const QString text = name.qualified();
    if (reverseState)
        reverseState->catalogNames.insert(text, name);
    return text;
}

bool PMModel::takeReverseColumns(QTConnection *connection, const QString &catalog, const QString &schema,
                                 const QString &table, QList<sqlext::CatalogField> *columns)
{
    PMReverseState *state = reverseState;
    if (!state || !state->running || !columns || table.isEmpty())
        return false;
    const QString schemaKey = reverseSchemaKey(catalog, schema);
    if (state->runTablesPerSchema.value(schemaKey) < reverseColumnsBatchFrom)
        return false;
    if (!state->columnSchemasRead.contains(schemaKey)) {
        state->columnSchemasRead.insert(schemaKey);
        const QSqlDriver *driver = reverseDriver(connection);
        if (!driver)
            return false;
        QSqlError error;
        const QList<sqlext::CatalogField> rows =
            sqlext::catalogRecord(driver, catalog, schema, QString(), QString(), &error);
        if (error.type() != QSqlError::NoError)
            return false;
        // One table's rows follow one another; a table met again or a
        // column named twice (two schemas under an empty schema argument)
        // is read on its own.
        QString last;
        QSet<QString> names;
        for (const sqlext::CatalogField &field : rows) {
            const QString key = reverseTableKey(catalog, schema, field.table());
            if (key != last) {
                if (state->runColumns.contains(key))
                    state->runColumnsUnsure.insert(key);
                last = key;
                names.clear();
            }
            if (names.contains(field.name()))
                state->runColumnsUnsure.insert(key);
            names.insert(field.name());
            state->runColumns[key].append(field);
        }
    }
    const QString key = reverseTableKey(catalog, schema, table);
    if (state->runColumnsUnsure.contains(key))
        return false;
    const auto it = state->runColumns.find(key);
    // A table the schema's listing lacks (made since) is read on its own.
    if (it == state->runColumns.end())
        return false;
    *columns = std::move(*it);
    state->runColumns.erase(it);
    return true;
}

// --- readers ---

QStringList PMModel::getCatalogueTableNames(QTConnection *connection, const QString &type)
{
    QStringList out;
    const QSqlDriver *driver = reverseDriver(connection);
    if (!driver)
        return out;
    QList<PMNameRow> rows;
    for (const sqlext::QSqlTableEntry &entry : sqlext::catalogTables(driver, QString(), QString(), QString(), type))
        rows.append({entry.catalog, entry.schema, entry.name});
    return pmrows::names(this, rows);
}

QStringList PMModel::getTableNames(QTConnection *connection)
{
    return getCatalogueTableNames(connection, QStringLiteral("TABLE"));
}

QStringList PMModel::getViewNames(QTConnection *connection)
{
    return getCatalogueTableNames(connection, QStringLiteral("VIEW"));
}

QStringList PMModel::getProcedureNames(QTConnection *connection)
{
    QStringList out;
    const QSqlDriver *driver = reverseDriver(connection);
    if (!driver)
        return out;
    QList<PMNameRow> rows;
    for (const sqlext::QSqlProcedureEntry &entry : sqlext::catalogProcedures(driver, QString(), QString(), QString()))
        rows.append({entry.catalog, entry.schema, entry.name});
    return pmrows::names(this, rows);
}

bool PMModel::getIsSystemSchema(const QString &schema) const
{
    return schema.compare(QLatin1String("information_schema"), Qt::CaseInsensitive) == 0;
}

QStringList PMModel::getOwnSchemas(QTConnection *) { return {}; }

bool PMModel::getCanAddConstraints(QTConnection *connection)
{
    if (!connection)
        return true;
    const QSqlDatabase db = connection->getSqlDatabase(true, QString());
    constexpr int alterTable = 86;          // SQL_ALTER_TABLE
    constexpr int addConstraint = 0x0008;   // SQL_AT_ADD_CONSTRAINT
    constexpr int addTableConstraint = 0x1000; // SQL_AT_ADD_TABLE_CONSTRAINT
    int answer = 0;
    // A driver that does not answer is taken to add them, as before.
    if (!db.isValid() || !sqlext::getInfoNumber(db.driver(), alterTable, &answer))
        return true;
    return (answer & (addConstraint | addTableConstraint)) != 0;
}

void PMModel::setKeysInTables()
{
    CreateOption |= CompactPrimaryKeys | CompactUniqueKeys | CompactForeignKeys;
    CreateOption &= ~unsigned(ForeignKeysAfterTables);
}

QStringList PMModel::getFunctionNames(QTConnection *) { return {}; }
QStringList PMModel::getSequenceNames(QTConnection *) { return {}; }
QStringList PMModel::getTriggerNames(QTConnection *) { return {}; }
QStringList PMModel::getDomainNames(QTConnection *) { return {}; }

bool PMDomain::doLoad(QTConnection *, const QString &) { return true; }

bool PMModel::getReadsCatalogue() { return readsCatalogue; }

const PMCatalogStatement *PMModel::getCatalogStatements(std::size_t *count) const
{
    *count = 0;
    return nullptr;
}

bool PMModel::getReverseRunning() const { return reverseState && reverseState->running; }

QMap<ObjectType, QStringList> &PMModel::getObjectsListForReverse() { return reverseState->namesByKind; }

// --- the start ---

bool PMModel::slotReverseEngineer()
{
    PMReverseState *state = reverseState;
    emit signalOutputReverseClear();
    emit signalOutputReverseShow();
    if (state->running) {
        emit signalMessageReverse(QStringLiteral("ERROR"), tr("Reverse engineering is already running."));
        return false;
    }
    QObject *owner = parent();
    if (!owner) {
        emit signalMessageReverse(QStringLiteral("ERROR"), tr("No parent (and no data connection)."));
        return false;
    }
    auto *project = qobject_cast<SQLConnection *>(owner);
    if (!project) {
        emit signalMessageReverse(QStringLiteral("ERROR"),
                                  tr("Parent does not have data connection capabilities. Use a Project!"));
        return false;
    }
    state->connection = project->getConnection();
    if (!state->connection || !state->connection->getIsConnected()) {
        project->slotConnect(nullptr);
        state->connection = project->getConnection();
        if (!state->connection || !state->connection->getIsConnected()) {
            emit signalMessageReverse(QStringLiteral("ERROR"), tr("Please connect first."));
            return false;
        }
    }

    // The script of a model read from a source that cannot add constraints
    // to its tables must write them inside CREATE TABLE.
    if (!getCanAddConstraints(state->connection))
        setKeysInTables();

    // The selection dialog: one tab per kind the model supports.
    state->catalogNames.clear();
    auto *dialog = new PLWTabDialog(nullptr, "ReverseEngineer", true);
    dialog->setWindowTitle(getDatabaseType() + tr(" Reverse Engineering"));
    dialog->setCancelButton();
    PMNameSelect *pages[ReverseKindCount] = {};
    const QStringList ownSchemas = getOwnSchemas(state->connection);
    for (const pmkinds::Row *row : pmkinds::inOrder(&pmkinds::Row::reverseTabs)) {
        const int kind = reverseKindOf(row);
        // Tables always; the other kinds where the model supports them.
        if (!row->reverse || kind < 0 || kind >= ReverseKindCount || (row->supported && !(this->*row->supported)()))
            continue;
        QStringList names = (this->*row->reverse->names)(state->connection);
        QStringList listed, own;
        for (const QString &name : std::as_const(names)) {
            const QString schema = getCatalogName(name).schema;
            if (!schema.isEmpty() && getIsSystemSchema(schema))
                continue;
            listed << name;
            if (!schema.isEmpty() && ownSchemas.contains(schema))
                own << name;
        }
        names = listed;
        const QIcon icon{QString::fromLatin1(reverseKindTexts[kind].icon)};
        pages[kind] = new PMNameSelect(names, icon, dialog);
        pages[kind]->setObjectName(QString::fromLatin1(reverseKindTexts[kind].tab));
        pages[kind]->setSelected(own);
        dialog->addTab(pages[kind], icon, tr(reverseKindTexts[kind].tab));
    }
    const int result = docframe::Prompts::instance()->dialog(dialog);
    if (result != QDialog::Accepted) {
        delete dialog;
        return false;
    }
    for (int kind = 0; kind < ReverseKindCount; ++kind)
        if (pages[kind])
            state->selected[kind] = pages[kind]->getSelected();
    delete dialog;
    // The script of a model read from a database takes the dialect's choices
    // for one (names without the source schema and the like).
    for (const CreateChoice &choice : getCreateChoices())
        if (choice.onWhenReversed)
            CreateOption |= choice.bit;

    messageGeneral(QStringLiteral("INFO"), tr("Reverse engineer start..."));

    // Where the first box goes.
    const bool hasBoxes = !getModels(QString(), QString(), QStringLiteral("PMTableBase"), -1).empty()
                          || !getModels(QString(), QString(), QStringLiteral("PMView"), -1).empty();
    if (hasBoxes && state->nextRowY == 20) {
        int below = 0;
        if (DDiagramEditorCanvas *canvas = getEditorContainer())
            below = canvas->getSize().height();
        else
            for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("DRectangle"), 0))
                below = std::max(below, int(static_cast<DObject *>(m)->boundingRect().bottom()) + state->margin);
        state->cursorY = below;
        state->nextRowY = below;
    } else if (!hasBoxes) {
        state->cursorX = state->cursorY = state->nextRowY = state->margin;
    }

    QMap<int, PMReverseNames> runNames;
    state->namesByKind.clear();
    for (int kind = 0; kind < ReverseKindCount; ++kind) {
        state->namesByKind.insert(ObjectType(kind), state->selected[kind]);
        PMReverseNames &items = runNames[kind];
        for (const QString &text : std::as_const(state->selected[kind]))
            items.append({text, getCatalogName(text)});
    }
    state->doReset();
    state->clearFailures();
    state->runTables.clear();
    state->clearRunColumns();
    for (const PMReverseItem &item : std::as_const(runNames[ObjectTable]))
        ++state->runTablesPerSchema[reverseSchemaKey(item.name.catalog, item.name.schema)];
    if (!state->control)
        state->control = new PMThreadControl(this);
    state->control->wait();
    const PMReversePacing pacing = PMReversePacing::current();
    state->turnBudgetMs = pacing.turnBudgetMs;
    state->catalogReuse.reset();
    state->catalogReuse = std::make_unique<PMCatalogReuse>(state->connection->getSqlDatabase(true, QString()));
    state->control->prepareRun(runNames, pacing);
    state->running = true;
    state->cancelled = false;
    setLoadingObjects(true);
    emit signalReverseRunning(true);
    state->control->start(QThread::InheritPriority);
    return true;
}

// --- the events ---

void PMModel::customEvent(QEvent *event)
{
    const int type = int(event->type());
    if (type == pmreverse::CreateObjectType)
        doReverseCreate(static_cast<CreateObjectEvent *>(event));
    else if (type >= pmreverse::FinishedKindBase && type < pmreverse::FinishedKindBase + ReverseKindCount)
        doReverseKindFinished(type - pmreverse::FinishedKindBase);
    else if (type == pmreverse::DoneAllType)
        doReverseFinish();
}

void PMModel::doReverseCreate(CreateObjectEvent *event)
{
    // The worker goes on whatever happens here.
    struct ReleaseGuard {
        CreateObjectEvent *event;
        ~ReleaseGuard() { event->release(); }
    } guard{event};
    PMReverseState *state = reverseState;
    if (!state || state->destroying || !state->running || state->cancelled)
        return;
    const int kind = event->kind();
    if (kind < 0 || kind >= ReverseKindCount)
        return;
    // One object: made, loaded, counted and placed.
    auto createOne = [this, state, kind](const PMReverseItem &item) {
        const QString name = item.text;
        state->catalogNames.insert(name, item.name);
        emit signalMessageReverse(QStringLiteral("INFO"), name);
        if (state->cancelled)
            return;
        const QPoint at = state->nextPoint();
        DRectangle *box = nullptr;
        // Tables by the model's getNewTable, never derived tables.
        if (const pmkinds::Row *row = reverseRow(kind)) {
            if (MVCModel *object = pmkinds::make(this, row->kind, at)) {
                // A failed load keeps what it read; the run names it at its end.
                if (!row->reverse->load(object, state->connection, name)) {
                    state->failed[kind].append(name);
                    emit signalMessageReverse(QStringLiteral("ERROR"),
                                              tr("%1 %2 not loaded").arg(tr(reverseKindTexts[kind].one), name));
                }
                // A name whose parts hold "." keeps its parts (the writer's).
                noteCatalogName(object->getName(), item.name);
                box = row->drawMode ? qobject_cast<DRectangle *>(object) : nullptr;
                if (box)
                    box->doAdjustToText();
                if (auto *table = qobject_cast<PMTableBase *>(object))
                    state->runTables.append(table);
            }
        }
        ++state->created[kind];
        if (!state->progress[kind] && !state->cancelled) {
            auto *dialog = new QProgressDialog(tr(reverseKindTexts[kind].progress), tr("Cancel"), 0,
                                               int(state->selected[kind].size()), getEditor());
            dialog->setMinimumDuration(0);
            connect(dialog, &QProgressDialog::canceled, this, &PMModel::cancel);
            state->progress[kind] = dialog;
        }
        if (state->progress[kind])
            state->progress[kind]->setValue(state->created[kind] - 1);
        if (box)
            state->place(box->boundingRect());
    };
    // Objects for the turn's budget, at least one; then the window works
    // (input, one repaint) before the worker offers the rest.
    auto *offer = dynamic_cast<CreateObjectsEvent *>(event);
    const PMReverseNames one{{event->name(), event->getCatalogName()}};
    const PMReverseNames &names = offer ? offer->names() : one;
    QElapsedTimer turn;
    turn.start();
    int taken = 0;
    while (taken < names.size()) {
        createOne(names.at(taken));
        ++taken;
        if (!state->running || state->cancelled || state->destroying || turn.elapsed() >= state->turnBudgetMs)
            break;
    }
    if (offer)
        offer->setTaken(taken);
}

void PMModel::doReverseKindFinished(int kind)
{
    PMReverseState *state = reverseState;
    if (!state || state->destroying || !state->running || state->cancelled)
        return;
    const int failed = int(state->failed[kind].size());
    if (state->created[kind] > failed)
        emit signalMessageReverse(QStringLiteral("INFO"),
                                  QString::number(state->created[kind] - failed) + tr(reverseKindTexts[kind].loaded));
    if (failed > 0)
        emit signalMessageReverse(QStringLiteral("ERROR"),
                                  tr("%1 %2 not loaded").arg(failed).arg(tr(reverseKindTexts[kind].many)));
    if (state->progress[kind]) {
        state->progress[kind]->hide();
        state->progress[kind]->deleteLater();
        state->progress[kind] = nullptr;
    }
    if (kind == ObjectTable && !state->selected[ObjectTable].isEmpty())
        doLoadReferences(state->connection, getObjectsListForReverse()[ObjectTable]);
    // A cancel meanwhile (the progress dialogs let the GUI work) arms nothing.
    if (state->running && !state->cancelled && state->control)
        state->control->setNextKind(reverseNextKind(kind));
}

void PMModel::doReverseWaitForThreads()
{
    PMReverseState *state = reverseState;
    if (!state || !state->control)
        return;
    state->control->stop();
    // The workers never wait without looking at their stop flag; creation
    // events that arrive meanwhile only release their worker.
    while (!state->control->wait(QDeadlineTimer(5)))
        QCoreApplication::sendPostedEvents(this, pmreverse::CreateObjectType);
    QCoreApplication::sendPostedEvents(this, pmreverse::CreateObjectType);
}

void PMModel::doReverseRefreshEditor()
{
    if (getEditor()) {
        if (DDiagramEditorCanvas *canvas = getEditorContainer()) {
            canvas->setSize();
            canvas->ensurePages();
        }
        update();
    }
    setModified(true);
}

void PMModel::doReverseFinish()
{
    PMReverseState *state = reverseState;
    if (!state || state->destroying || !state->running)
        return;
    doReverseWaitForThreads();
    state->doReset();
    state->runTables.clear();
    state->clearRunColumns();
    state->catalogReuse.reset();
    state->running = false;
    setLoadingObjects(false);
    reverseLoadDefaults(this);
    doReverseRefreshEditor();
    emit signalReverseRunning(false);
    const int notReadCount = state->notRead;
    if (!state->hasFailures() && notReadCount == 0) {
        messageGeneral(QStringLiteral("INFO"), tr("Reverse engineer done."));
        return;
    }
    if (!state->hasFailures()) {
        // Read as far as the model can hold it: done, with what was left.
        const QString line = tr("Reverse engineer done: %1 objects not read (see the warnings).").arg(notReadCount);
        state->clearFailures();
        messageGeneral(QStringLiteral("WARNING"), line);
        emit signalMessageReverse(QStringLiteral("WARNING"), line);
        return;
    }
    // A run that could not read everything says what it missed.
    QStringList missed;
    for (int kind = 0; kind < ReverseKindCount; ++kind)
        if (!state->failed[kind].isEmpty())
            missed << tr("%1 %2 not loaded (%3)")
                          .arg(state->failed[kind].size())
                          .arg(tr(reverseKindTexts[kind].many), reverseNameList(state->failed[kind]));
    if (!state->failedReferences.isEmpty())
        missed << tr("the foreign keys of %1 tables not read (%2)")
                      .arg(state->failedReferences.size())
                      .arg(reverseNameList(state->failedReferences));
    if (notReadCount > 0)
        missed << tr("%1 objects not read (see the warnings)").arg(notReadCount);
    const QString line = tr("Reverse engineer ended with failures: %1.").arg(missed.join(QStringLiteral("; ")));
    state->clearFailures();
    messageGeneral(QStringLiteral("ERROR"), line);
    emit signalMessageReverse(QStringLiteral("ERROR"), line);
}

bool PMModel::cancel()
{
    PMReverseState *state = reverseState;
    if (!state || state->destroying || !state->running || state->cancelled)
        return true;
    state->cancelled = true;
    doReverseWaitForThreads();
    state->doReset();
    state->clearRunColumns();
    state->catalogReuse.reset();
    setLoadingObjects(false);
    reverseLoadDefaults(this);
    doReverseRefreshEditor();
    messageGeneral(QStringLiteral("WARNING"), tr("Reverse engineer halted before complete"));
    // The control thread has posted the end of the run: the run ends now.
    QCoreApplication::sendPostedEvents(this, pmreverse::DoneAllType);
    return true;
}
