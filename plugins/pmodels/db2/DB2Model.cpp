/*
 * Sets up the DB2 model and makes its objects. The constructor fixes the grammar, the SQL writer,
 * the dialect name, the columns grid option and the catalogue flag. setGrammarCore switches the
 * supported object kinds on and loads the data types from dataTypeTable. Each factory hands its
 * kind tag to made<>, and adds a position for the objects drawn on the diagram.
 */
#include "DB2Model.h"

#include "DB2Objects.h"
#include "DB2Sql.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "PMKinds.h"

DB2Model::DB2Model(MVCContainer *container)
    : PMModel(container)
{
    // The call is qualified, which makes plain that the DB2 core setup happens here; during
    // construction a subclass's override could not run anyway.
    DB2Model::setGrammar(GrammarCore);
    setSqlWriter(std::make_unique<DB2SqlWriter>());
    setSqlDialect(QStringLiteral("DB2/SQL"));
    // The columns grid offers a length and a scale.
    setColumnCreateOption(9);
    readsCatalogue = true;
}

DB2Model::~DB2Model() = default;

QString DB2Model::getFileExtension() { return QStringLiteral(".dbm"); }
QString DB2Model::getDatabaseType() { return QStringLiteral("DB2"); }
QString DB2Model::getClassPrefix() const { return QStringLiteral("DB2"); }
const PMSqlNames &DB2Model::getSqlNames() const { return DB2SqlWriter::db2Names(); }

std::span<const pmkinds::ClassTag> DB2Model::getClassTags() const
{
    static const pmkinds::ClassTag tags[] = {{pmkinds::Kind::Domain, "DB2DistinctType"}};
    return tags;
}

void DB2Model::setGrammar(PMModel::enumGrammar level)
{
    // The file and line go to isCoreGrammar for any report it makes, and the capabilities are set
    // only when it returns true.
    if (isCoreGrammar(level, "DB2Model", __FILE__, __LINE__))
        setGrammarCore();
}

void DB2Model::setGrammarCore()
{
    supportsSequences = true;
    supportsProcedures = true;
    supportsFunctions = true;
    supportsTriggers = true;
    supportsDomains = true;
    supportsViews = true;
    supportsReferences = true;
    // Descriptions are written into the database by the script, though the
    // options page offers no choice of storing them.
    ScriptCreateComments = true;
    unsigned count = 0;
    const PMDataTypeDesc *table = dataTypeTable(&count);
    loadDataTypes(table, count);
}

const char **DB2Model::getDefaultValues()
{
    // A null-terminated list with static lifetime: readers stop at the null, so it must stay last.
    static const char *values[] = {"<default value>", "NULL", nullptr};
    return values;
}

// --- object factories ---

using pmkinds::Kind;

PMTableNormal *DB2Model::getNewTable(const QPoint &at) { return made<DB2Table>(Kind::Table, at, this); }
PMView *DB2Model::getNewView(const QPoint &at) { return made<DB2View>(Kind::View, at, this); }
PMReference *DB2Model::getNewReference(const QPoint &at) { return made<DB2Reference>(Kind::Reference, at, this); }
PMDomain *DB2Model::getNewDomain() { return made<DB2DistinctType>(Kind::Domain, this); }
PMProcedure *DB2Model::getNewProcedure() { return made<DB2Procedure>(Kind::Procedure, this); }
PMFunction *DB2Model::getNewFunction() { return made<DB2Function>(Kind::Function, this); }
PMTrigger *DB2Model::getNewTrigger() { return made<DB2Trigger>(Kind::Trigger, this); }
PMSequence *DB2Model::getNewSequence() { return made<DB2Sequence>(Kind::Sequence, this); }

PMTableDerived *DB2Model::getNewTableDerived(const QPoint &)
{
    // Callers get null here and must check for it.
    log()->warning("%s:%d a derived table was asked for; DB2 models have none", __FILE__, __LINE__);
    return nullptr;
}
