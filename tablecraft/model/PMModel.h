#pragma once
// PMModel: the physical model document. A diagram on which tables, views,
// references and inheritance links are drawn, and the owner of the model's
// other objects (domains, procedures, functions, triggers, sequences,
// rules), grouped in ten folders for the browser. It keeps the model's
// attributes, capability flags, option words, data types (its grammar) and
// validation rules, makes objects by draw mode and reads and writes the
// model file's sections. Every database plug-in derives its own model and
// makes it only through its factory (PMModelFactory).

#include "DDiagram.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

#include <list>
#include <memory>

#include "PMDataType.h"
#include "PMKeptElements.h"
#include "PMCatalogRows.h"
#include "PMKinds.h"
#include "PMReverseEvents.h"

class LMModel;
class MVCContainer;
class PLWProperty;
class PMDomain;
namespace sqlext {
class CatalogField;
}
class PMFunction;
class PMInherit;
class PMProcedure;
class PMReference;
class PMReport;
struct PMCatalogStatement;
class PMReverseProgress;
class PMReverseState;
class PMRule;
class PMSequence;
class PMSqlNames;
class PMSqlWriter;
class PMTableDerived;
class PMTableNormal;
class PMTrigger;
class PMView;
class QTConnection;
class QTreeWidget;

// The projects handed to the data import.
using ModelList = std::list<MVCModel *>;

class Q_DECL_EXPORT PMModel : public DDiagram
{
    Q_OBJECT

public:
    enum enumGrammar { GrammarNone = 0, GrammarCore = 1, Grammar2 = 2, Grammar3 = 3, Grammar4 = 4, Grammar5 = 5 };
    // The draw modes that the physical model adds to the diagram's.
    enum enumPMDrawMode { DrawTable = 9, DrawView = 10, DrawReference = 11, DrawTableDerived = 12, DrawInherit = 13 };
    // Bits of the create option word (getCreateOption).
    enum CreateOptionBit : unsigned { CompactPrimaryKeys = 1, CompactUniqueKeys = 2, CompactForeignKeys = 4, ForeignKeysAfterTables = 8,
                                      ParseViewDefinitions = 16, IndexForNewKeys = 32, WholeScript = 64,
                                      // Create-script choices a dialect offers (getCreateChoices): names
                                      // written without their schema, and the server's own DEFINER
                                      // clauses and AUTO_INCREMENT counters left out.
                                      NamesWithoutSchema = 128, NoDefinerNoCounters = 256 };
    // A choice of the create dialog's Advanced page that a dialect offers:
    // a bit of the create option word, its label and tip, and whether
    // reverse engineering into the model turns it on.
    struct CreateChoice {
        unsigned bit;
        const char *label;
        const char *tip;
        bool onWhenReversed;
    };

    explicit PMModel(MVCContainer *parent);
    ~PMModel() override;

    using DDiagram::doLoad;
    using DDiagram::doSave;
    using DDiagram::getModel;
    using DDiagram::getValidations;

    // Conversion to and from the logical model (tablecraft/logical).
    // Logical to physical: every rule, domain (where supported), entity and
    // relationship becomes its physical counterpart, then the post-load
    // completes keys and relationship tables. Always true.
    bool doLoad(LMModel *model);
    // Physical to logical: rules, domains, tables, derived tables,
    // references and inheritance lines. Always true.
    bool doSave(LMModel *model);
    // Gives the model's containers that share an identifier with another
    // child a fresh one and moves every object's next identifier past its
    // children's, so objects that took their counterparts' identifiers
    // never meet a new one.
    static void doSettleIdentifiers(MVCModel *root);


    // Framework overrides.
    QPixmap getIcon() const override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    // Rebuilds the rule list for the preset: emptied first, then every
    // kind's rules in the catalogue's order.
    void getValidations(MVCModel::enumValidationLevels level) override;
    bool doDataClear() override;
    // Validates the model and its objects with one set of look-ups for the
    // run (pmchecks::Run); during it getDuplicate answers from those.
    void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path) override;
    MVCModel *getDuplicate(MVCModel *object, bool *nameFlag, bool *codeFlag) override;
    DObject *getNewObject(const QPoint &at) override;
    const PMModel *getModel() const override;
    qzwidgets::Logger *log() override;
    bool doSave(QDomDocument *document, QDomElement *root) override;
    bool doSaveObjects(QDomDocument *document, QDomElement *root, bool selection) override;
    bool doLoad(QDomElement *root) override;
    // Reads the file; when some of its content was kept unread, says so once
    // on the "General" page.
    bool doDataRead(const QString &fileName) override;
    // Reads an element of a kind of the kinds table: its library tag, or the
    // plug-in's prefix and the kind's suffix. A kind without its class, or
    // one the model does not make, is declined.
    bool doLoadObject(MVCModel **object, bool *found, QDomElement *element, bool paste) override;
    // A declined element of the file is kept and written back in its place.
    bool doKeepUnread(const QDomElement &element) override;
    // A removed reference takes its foreign key from the child table that
    // stays; the key's element is kept for an undo to load it again.
    QString doSaveRemovalContext(const QList<MVCModel *> &objects) override;
    void doRestoreRemovalContext(const QString &text) override;
    void doPreSave() override;
    void doPostLoad() override;
    // The model's state outside its shapes holds its domains, rules,
    // sequences and stored code; the shapes that use one of them are
    // the tables, views and lines whose objects use it.
    QList<MVCModel *> getStateObjects() const override;
    QList<DObject *> getStateUsers() const override;
    QString getKindName() const override;
    // A reference or inheritance line stays only when both its ends are
    // glued to tables.
    bool doAcceptDrawn(DObject *shape, QString *why) override;
    // A pasted table, view or line whose name another of its class has
    // becomes <name>_<n>, the smallest n free (a reference's key with it).
    void doRenamePasted(const QList<DObject *> &pasted) override;
    void doUpgrade() override;

    // The model's own seven rules with the levels of the preset.
    static void getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list);

    // 1. Setters.
    virtual void setDatabaseName(const QString &name);
    virtual void setValidationPropertyValue(const QString &rule, const QString &level);
    virtual void setScriptCreateComments(bool on);
    virtual void setScriptCreateScriptComments(bool on);
    // ORs the bits in.
    virtual void setDisplayFlag(int bits);
    virtual void setDescription(const QString &text);
    virtual void setAnnotation(const QString &text);
    virtual void setGrammar(PMModel::enumGrammar grammar) = 0;
    // Sets the bits when on, else clears them.
    virtual void setCreateOption(bool on, unsigned bits);
    virtual void setCreateOption(unsigned word);
    virtual void setColumnCreateOption(unsigned word);
    // 2.
    virtual QString getValidationPropertyValue(const QString &rule);
    virtual PLWProperty *getValidationProperty(const QString &rule);
    virtual QString getDescription();
    virtual QString getAnnotation();
    virtual int getGrammar();
    // 4.
    virtual int getDisplayFlags();
    // 5. Factories; a plug-in answers null for a kind its database lacks.
    virtual PMTableNormal *getNewTable(const QPoint &at) = 0;
    virtual PMView *getNewView(const QPoint &at) = 0;
    virtual PMReference *getNewReference(const QPoint &at) = 0;
    virtual PMProcedure *getNewProcedure() = 0;
    virtual PMFunction *getNewFunction() = 0;
    virtual PMDomain *getNewDomain() = 0;
    virtual PMTableDerived *getNewTableDerived(const QPoint &at) = 0;
    // A new inheritance line under the Inheritances folder.
    virtual PMInherit *getNewInherit(const QPoint &at);
    // A new rule of the library's class under the Rules folder (every
    // plug-in's).
    virtual PMSequence *getNewSequence() = 0;
    virtual PMRule *getNewRule();
    virtual PMTrigger *getNewTrigger();
    // The prefix of the plug-in's class names ("SQL92"); an element tagged
    // with it and a kind's suffix is read as that kind. Empty: none.
    virtual QString getClassPrefix() const;
    // The tags of the plug-in's classes that are not the prefix and a
    // kind's suffix; an element with one is read as its kind. None here.
    virtual std::span<const pmkinds::ClassTag> getClassTags() const;
    // The class of the objects of a kind that the model's factory makes:
    // its class tag, else the prefix and the kind's suffix, unless the
    // plug-in makes another class of it (and answers that name); rules are
    // PMRule in every plug-in.
    virtual QString getClassName(pmkinds::Kind kind) const;
    // A child element that some object of the model could not read and
    // keeps: the model tells the user once per file (see doLoad).
    void noteUnread(const QString &tag);
    // 6.
    virtual QString getDatabaseType() = 0;
    virtual QString getDatabaseName();
    virtual PMDomain *getDomain(QString name, bool exact);
    // The model's domains in the order they were made, without a walk of
    // the model (columns look their types up here).
    QList<PMDomain *> getDomainList() const;
    virtual std::list<PMDataType *> getDataTypes();
    virtual QStringList getDataTypesParsed();
    // text without everything inside parentheses.
    virtual QString parseDataType(QString &text);
    virtual PMDataType *getDataType(const QString &name);
    // The type a column that refers to a key column of this type takes:
    // the same type without what makes it a counter (the type unchanged
    // unless the dialect has counter types).
    virtual QString getReferringDataType(const QString &type) const;
    // 7.
    virtual const char **getDefaultValues() = 0;
    virtual QString getDefaultSchema() const;
    virtual QString getAliasSequence();
    virtual QString getAliasDomain();
    // How the dialect writes names and string literals into SQL text:
    // SQL-92's unless the plug-in's model answers its own (sql/PMSqlNames.cpp).
    virtual const PMSqlNames &getSqlNames() const;
    // The dialect's writer of SQL texts: the model's own, which a plug-in's
    // model sets when it is made (setSqlWriter), else the generic one
    // (sql/PMSqlWriter.cpp).
    virtual const PMSqlWriter &getSqlWriter() const;
    // 8. Capabilities and options.
    virtual bool getSupportsViews();
    virtual bool getSupportsProcedures();
    virtual bool getSupportsFunctions();
    virtual bool getSupportsSequences();
    virtual bool getSupportsTriggers();
    virtual bool getSupportsDomains();
    virtual bool getSupportsInheritance();
    virtual bool getSupportsReferences();
    virtual bool getSupportsComments();
    virtual bool getScriptCreateComments();
    virtual bool getScriptCreateScriptComments();
    virtual unsigned &getCreateOption();
    virtual unsigned &getColumnCreateOption();
    // None here.
    virtual QList<CreateChoice> getCreateChoices() const;
    // 10. Selection by kind (the class or a class derived from it).
    virtual void doSelectTables();
    virtual void doSelectViews();
    virtual void doSelectReferences();
    virtual void doSelectTableDerived();
    virtual void doSelectInherits();
    // 11.
    virtual void doClearDisplayFlag(int bits);
    // 12. Hiding by kind.
    virtual void doHideTables(bool hide);
    virtual void doHideTablesDerived(bool hide);
    virtual void doHideViews(bool hide);
    virtual void doHideReferences(bool hide);
    virtual void doHideInherits(bool hide);
    // 13. The direct child that a pasted element stands for, or null.
    virtual MVCModel *getModel(QDomElement *element);
    // 16. Folders, made on first use.
    virtual MVCContainer *getFolderTables();
    virtual MVCContainer *getFolderViews();
    virtual MVCContainer *getFolderReferences();
    virtual MVCContainer *getFolderInheritances();
    virtual MVCContainer *getFolderDomains();
    virtual MVCContainer *getFolderProcedures();
    virtual MVCContainer *getFolderFunctions();
    virtual MVCContainer *getFolderRules();
    virtual MVCContainer *getFolderSequences();
    virtual MVCContainer *getFolderTriggers();

    // The create script (script/PMModelScript.cpp). getSQL asks which
    // objects to drop and create (askCreateScript) and builds the script;
    // null when the user cancels. Invokable, which turns the window's
    // Create command on: every model's objects write their texts.
    Q_INVOKABLE virtual QString getSQL();
    // The comment header; empty (not null) without script comments.
    virtual QString getSQLHeader();
    // The drop part and the create part over the objects marked for it.
    QString getSQLDrop(bool forScript) override;
    QString getSQLCreate(bool forScript) override;
    // One section each: the banner and the objects' texts in list order.
    virtual QString getSQLDropTables(const MVCModelList &objects);
    virtual QString getSQLDropTablesDerived(const MVCModelList &objects);
    virtual QString getSQLDropViews(const MVCModelList &objects);
    virtual QString getSQLDropReferences(const MVCModelList &objects);
    virtual QString getSQLDropSequences(const MVCModelList &objects);
    virtual QString getSQLDropDomains(const MVCModelList &objects);
    virtual QString getSQLDropProcedures(const MVCModelList &objects);
    virtual QString getSQLDropFunctions(const MVCModelList &objects);
    virtual QString getSQLDropTriggers(const MVCModelList &objects);
    virtual QString getSQLCreateTables(const MVCModelList &objects);
    virtual QString getSQLCreateTablesDerived(const MVCModelList &objects);
    virtual QString getSQLCreateViews(const MVCModelList &objects);
    virtual QString getSQLCreateReferences(const MVCModelList &objects);
    virtual QString getSQLCreateSequences(const MVCModelList &objects);
    virtual QString getSQLCreateDomains(const MVCModelList &objects);
    virtual QString getSQLCreateProcedures(const MVCModelList &objects);
    virtual QString getSQLCreateFunctions(const MVCModelList &objects);
    virtual QString getSQLCreateTriggers(const MVCModelList &objects);
    // The create dialog: a selection page per offered kind and the options
    // page; on OK the pages are applied (props/PMPropCreateScript.cpp).
    virtual bool askCreateScript();

    // Dependencies (depend/PMModelDepend.cpp): the model's tree of objects
    // and what each depends on, in a window of its own (shown when show is
    // set; freed when closed), and the given objects in an order where each
    // follows what it depends on.
    virtual QTreeWidget *doShowDependencies(bool show);
    virtual MVCModelList getCreateOrder(MVCModelList objects);

    // Shape selection and hiding by class (shapes whose class is or
    // derives from className): in the open editor, else on the model's
    // own shapes.
    void doSelectByInherits(const QString &className) override;
    void doHideByInherits(const QString &className, bool hide) override;

    // HTML export (html/PMModelHtml.cpp) and printed report
    // (report/PMModelReport.cpp). The export writes the summary with the
    // diagram's pictures, the object list, the frameset, the style sheet and
    // one page per object (kinds in pmkinds::Row::htmlPages order) into the
    // folder; false when a write failed (reported, the export stopped).
    virtual bool doExportHTML(const QString &folder);
    // Prints the report on the open editor's printer after its print
    // dialog; refused with a message when no editor is open.
    virtual void doPrintReport();

    // Reverse engineering (reverse/PMModelReverse.cpp, reverse/PMModelReferences.cpp).
    // True when the plug-in reads the catalogue, which turns the window's
    // Reverse Engineer and Import commands on; plug-ins set readsCatalogue.
    virtual bool getReadsCatalogue();
    // The dialect's catalogue statements, one row each (null and 0 for a
    // model that reads only the driver's ODBC catalogue).
    virtual const PMCatalogStatement *getCatalogStatements(std::size_t *count) const;
    // True from the start of a run until its end has been handled.
    bool getReverseRunning() const;
    // The catalogue name readers: qualified names in the catalogue's order
    // ("name", "schema.name", "catalog.schema.name", "catalog..name").
    // Tables, views and procedures read the ODBC catalogue; the other kinds
    // list nothing. Plug-ins override them for their RDBMS.
    virtual QStringList getTableNames(QTConnection *connection);
    virtual QStringList getViewNames(QTConnection *connection);
    virtual QStringList getProcedureNames(QTConnection *connection);
    virtual QStringList getFunctionNames(QTConnection *connection);
    virtual QStringList getSequenceNames(QTConnection *connection);
    virtual QStringList getTriggerNames(QTConnection *connection);
    virtual QStringList getDomainNames(QTConnection *connection);
    // The selection of reverse engineering leaves out the objects of the
    // server's own schemas (the standard's "information_schema" unless the
    // dialect names more) and preselects those of the connection's own
    // schemas (its default schema or search path; none unless the dialect
    // can ask; a failed question is reported and preselects nothing).
    virtual bool getIsSystemSchema(const QString &schema) const;
    virtual QStringList getOwnSchemas(QTConnection *connection);
    // True when the connection's driver can add a constraint to a table
    // that exists (ALTER TABLE ... ADD CONSTRAINT); SQLite's cannot.
    static bool getCanAddConstraints(QTConnection *connection);
    // Keys are written inside CREATE TABLE from now on: primary, unique and
    // foreign keys compact, foreign keys not after the tables.
    void setKeysInTables();
    // The parts of a name a reader listed (the reader's own, so a name that
    // holds "." is not split again); other texts are split at the points.
    PMCatalogName getCatalogName(const QString &qualified) const;
    // Notes the parts of a listed name and answers its qualified text
    // (readers of plug-ins use it for names they make).
    QString addCatalogName(const PMCatalogName &name);
    // The one splitter of a listed two-part name ("schema.name", for some
    // kinds "owner.name"): the parts noted when the list was read, else the
    // text split at "." with empty parts dropped; false unless that gives
    // exactly a schema and a name.
    bool getCatalogParts(const QString &text, QString *schema, QString *name) const;
    // The parts of an object's name that holds "." inside a part (a table
    // "a.b" of schema s is named "s.a.b"): noted when reverse engineering
    // makes the object and kept in the model file, so the writer and the
    // readers never split that name again. Null for a name without such
    // parts; a renamed object no longer matches its note.
    const PMCatalogName *getNotedName(const QString &name) const;
    // Notes parts for name when a part holds "."; true when noted.
    bool noteCatalogName(const QString &name, const PMCatalogName &parts);
    // The progress shown while the foreign keys are read: progress (not
    // owned, null for the window-modal dialog over the editor).
    void setReverseProgress(PMReverseProgress *progress);
    // During a run that reads many tables of one schema: the columns of a
    // table of that schema, from one catalogue call for the whole schema
    // made at the first such table (true); false when the table is to be
    // read on its own. The generic column loader asks this first.
    bool takeReverseColumns(QTConnection *connection, const QString &catalog, const QString &schema,
                            const QString &table, QList<sqlext::CatalogField> *columns);

    // An object of the catalogue that no kind of the model holds: one
    // WARNING on the Reverse page ("<kind> <name> is not read: <why>"),
    // counted in the run's last message (a run that lost something never
    // ends as a plain success), kept with the model (its file's "NotRead"
    // element) and written as a "-- " line of the create script at the end
    // of the section of where (at the script's end where the model has no
    // such section). The same kind and name again replaces the reason.
    struct NotRead {
        pmkinds::Kind where;
        QString kind;
        QString name;
        QString why;
        QString line() const;
    };
    void reportNotRead(pmkinds::Kind where, const QString &kind, const QString &name, const QString &why);
    const QList<NotRead> &getNotRead() const { return notRead; }
    void clearNotRead() { notRead.clear(); }
    // The "-- " lines of the notes of where, each ended by "\n".
    QString getNotReadLines(pmkinds::Kind where) const;

public slots:
    // Starts a run into the model from its project's data source; true when
    // one was started. Refused while one runs.
    virtual bool slotReverseEngineer();
    // Stops the run; the objects made so far stay. Always true.
    bool cancel();
    // The data import between the projects' data sources (import/).
    virtual void slotImport(ModelList projects);
    void slotGoToView(PLWObjectPathList path, unsigned int index) override;
    // Opens the model's editor (a PMModelEditor), or makes the open one
    // current; always true.
    bool slotOpenEditor() override;
    // Asks for a folder and exports the model there as HTML
    // (html/PMModelHtml.cpp); false when cancelled or a write failed.
    bool slotExportHTML() override;

signals:
    void signalMessageReverse(QString category, QString text);
    void signalOutputReverseClear();
    void signalOutputReverseShow();
    void signalMessageGeneration(QString category, QString text);
    void signalOutputGenerationClear();
    void signalOutputGenerationShow();
    void signalMessageImport(QString category, QString text);
    // A run started (true) or ended (false).
    void signalReverseRunning(bool running);

protected:
    // Reverse engineering's events (the pacing threads post them).
    void customEvent(QEvent *event) override;
    QMap<ObjectType, QStringList> &getObjectsListForReverse();
    // The foreign keys of the tables that the run made (of the named tables
    // outside a run) as references, keys and column pairs; always true.
    virtual bool doLoadReferences(QTConnection *connection, const QStringList &tables);
    // A plug-in's options of one reference; the base does nothing (false).
    virtual bool doLoadReferencesOptions(QTConnection *connection, PMReference *reference, QString &schema,
                                         QString &table, QString &schemaPK, QString &tablePK);
    // Reads the foreign keys of tables one table at a time (read fills its
    // rows; false is a failure, reported there, which ends the reading) and
    // builds them: a reference, a foreign key of the child and a column pair
    // per row, towards the parent findParent gives by "schema.name" (null:
    // the key is passed over). One progress step per table, labelled
    // label; a cancel ends with the halt lines and "Processed k of n tables
    // for references", the normal end with "Processed n tables for
    // references". What was made stays.
    using ForeignKeyReader = std::function<bool(const PMForeignKeyTable &table, QList<PMForeignKeyRow> *rows)>;
    using TableFinder = std::function<PMTableBase *(const QString &name)>;
    PMForeignKeysEnd doLoadForeignKeys(QTConnection *connection, const QString &label,
                                       const QList<PMForeignKeyTable> &tables, const ForeignKeyReader &read,
                                       const TableFinder &findParent);
    // A reader for doLoadForeignKeys that reads the foreign keys of a
    // schema holding many of tables with one statement (readSchema fills
    // the rows of the schema's tables by table name; false is a failure, as
    // above) at its first table and hands each table its rows; the tables
    // of the other schemas go to readTable.
    using SchemaForeignKeyReader =
        std::function<bool(const QString &schema, QHash<QString, QList<PMForeignKeyRow>> *rows)>;
    static ForeignKeyReader foreignKeysBySchema(const QList<PMForeignKeyTable> &tables,
                                                const SchemaForeignKeyReader &readSchema,
                                                const ForeignKeyReader &readTable);
    bool readsCatalogue = false;

    // The model's writer from now on (see getSqlWriter).
    void setSqlWriter(std::unique_ptr<const PMSqlWriter> writer);
    // Appends one data type per row; never clears.
    void loadDataTypes(const PMDataTypeDesc *table, unsigned count);
    // The grammar of a dialect with one level: true for GrammarCore (the
    // caller loads it), false for the others, which add nothing. Data types
    // already loaded or a level out of range fail the asserts
    // "<className>::setGrammar1" and "<className>::setGrammar2", reported
    // at the caller's file and line.
    bool isCoreGrammar(PMModel::enumGrammar level, const char *className, const char *file, int line);
    // A kind the model has switched off (supported false): "<file>:<line>
    // allocating <kind>, but model does not support it" as a warning in the
    // log, and true (nothing is to be made).
    bool refusesKind(bool supported, const char *kind, const char *file, int line);
    // 17.
    virtual bool doLoadValidation(QDomElement *element);
    virtual bool doLoadGrammar(QDomElement *element);
    virtual bool doSaveGrammar(QDomDocument *document, QDomElement *modelElement);
    // Empties the data-type list.
    void doClearDataTypes();
    // The state's parts: the validation levels and the objects that are
    // not drawn are read again (the grammar, not edited, and the kept
    // elements stay as they are).
    void doClearStateObjects() override;
    void doLoadStateAttributes(const QDomElement &root) override;
    void doLoadStateElement(QDomElement *element, QList<MVCModel *> *made) override;
    void doPostLoadState(const QList<MVCModel *> &made) override;
    // The model's own attributes of the root element; restoring, what the
    // element lacks is emptied.
    void readModelAttributes(const QDomElement &root, bool restoring);
    // Reads an element as the object kind tag names ("PMTableNormal",
    // "PMDomain" ...); false for a tag of no kind or a kind declined.
    bool doLoadObjectAs(const QString &tag, MVCModel **object, bool *found, QDomElement *element, bool paste);
    // Puts a new shape of the model in place: its browser item under the
    // folder's, the editor's scene.
    void doAddNewShape(DObject *shape, MVCContainer *folder);
    // A plug-in's factory in one line: a new object of its class T made of
    // args, filed under the kind's folder (or the folder given) and, when
    // it is drawn, put on the editor's scene.
    template <class T, class... Args> T *made(pmkinds::Kind kind, Args &&...args)
    {
        return madeIn<T>((this->*pmkinds::row(kind).folder)(), std::forward<Args>(args)...);
    }
    template <class T, class... Args> T *madeIn(MVCContainer *folder, Args &&...args)
    {
        T *object = new T(std::forward<Args>(args)...);
        doFileNew(object, folder);
        return object;
    }
    void doFileNew(MVCModel *object, MVCContainer *folder);
    // The objects the model's pre-save and post-load visit: its children
    // and the objects in its folders (shapes' handles left out).
    QList<MVCModel *> getOwnObjects() const;
    DDiagramEditor *createEditor(QWidget *parent) override;

    // The export's pages; print: nothing is written, pictures go to the
    // print sink. The per-kind builders give the pages of one kind's
    // objects in getModels order.
    using DDiagram::getExportDescription;
    QString getExportDescription(MVCExportHTML *html) override;
    virtual QString getExportModelDetails(MVCExportHTML *html, bool print);
    virtual QString getExportObjectsList(MVCExportHTML *html, bool print);
    virtual QStringList getExportTablesDetails(MVCExportHTML *html, bool print);
    virtual QStringList getExportViewsDetails(MVCExportHTML *html, bool print);
    virtual QStringList getExportFunctionsDetails(MVCExportHTML *html, bool print);
    virtual QStringList getExportProceduresDetails(MVCExportHTML *html, bool print);
    virtual QStringList getExportSequencesDetails(MVCExportHTML *html, bool print);
    virtual QStringList getExportTriggersDetails(MVCExportHTML *html, bool print);
    virtual QStringList getExportDomainsDetails(MVCExportHTML *html, bool print);
    virtual QStringList getExportInheritancesDetails(MVCExportHTML *html, bool print);
    // The pages of every object of a kind's class; keep false drops them
    // as they are written.
    QStringList getExportKindDetails(pmkinds::Kind kind, MVCExportHTML *html, bool print, bool keep = true);
    // The report's line-by-line parts; nothing calls them, a derived model
    // may.
    virtual void doPrintModelDetails(PMReport *report);
    virtual void doPrintTableList(PMReport *report);
    virtual void doPrintViewList(PMReport *report);
    virtual void doPrintReferenceList(PMReport *report);
    virtual void doPrintTableDetails(PMReport *report);
    virtual void doPrintViewDetails(PMReport *report);

    int grammar = 0;
    std::list<PMDataType *> listDataTypes;
    bool supportsSequences = false;
    bool supportsProcedures = false;
    bool supportsFunctions = false;
    bool supportsDomains = false;
    bool supportsInheritance = false;
    bool supportsViews = false;
    bool supportsReferences = false;
    bool supportsComments = false;
    bool supportsTriggers = false;
    bool ScriptCreateComments = false;
    bool ScriptCreateScriptComments = true;
    unsigned CreateOption = 56;
    unsigned ColumnCreateOption = 15;
    int DisplayFlags = 7;
    QString databaseName;

private:
    MVCContainer *folder(QPointer<MVCContainer> &slot, const QString &name);
    // Reverse engineering's steps.
    QStringList getCatalogueTableNames(QTConnection *connection, const QString &type);
    void doReverseCreate(CreateObjectEvent *event);
    void doReverseKindFinished(int kind);
    void doReverseFinish();
    void doReverseWaitForThreads();
    void doReverseRefreshEditor();
    void doBuildForeignKeys(QTConnection *connection, const PMForeignKeyTable &child,
                            const QList<PMForeignKeyRow> &rows, const TableFinder &findParent);
    void logUnknownTag(const char *file, int line, const QDomElement &element);

    QPointer<MVCContainer> folderTables;
    QPointer<MVCContainer> folderViews;
    QPointer<MVCContainer> folderReferences;
    QPointer<MVCContainer> folderInheritances;
    QPointer<MVCContainer> folderDomains;
    QPointer<MVCContainer> folderProcedures;
    QPointer<MVCContainer> folderFunctions;
    QPointer<MVCContainer> folderRules;
    QPointer<MVCContainer> folderSequences;
    QPointer<MVCContainer> folderTriggers;
    PMReverseState *reverseState = nullptr;
    std::unique_ptr<const PMSqlWriter> sqlWriter;
    // Every domain registers itself here when made (PMDomain's constructor).
    friend class PMDomain;
    mutable QList<QPointer<PMDomain>> domainRegistry;
    // The file's elements that no class read, and the tags of all the
    // elements kept by this load (the model's and its objects').
    PMKeptElements keptElements;
    QStringList unreadTags;
    // The catalogue's objects that reverse engineering could not read.
    QList<NotRead> notRead;
    void doSaveNotRead(QDomDocument *document, QDomElement *root) const;
    void doLoadNotRead(const QDomElement &element);
    // The names whose parts hold "." (getNotedName), by name; written as
    // the file's "CatalogNames" element when there are any.
    QHash<QString, PMCatalogName> notedNames;
    void doSaveNotedNames(QDomDocument *document, QDomElement *root) const;
    void doLoadNotedNames(const QDomElement &element);
};
