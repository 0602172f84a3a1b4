/*
 * Implements a diagram box for a database view and its named columns. The definition text is
 * central: setDef trims and formats it, and when parsing is on it rebuilds the column objects and
 * table list from it. doRelink then ties the view by use links to the tables, views and columns
 * the text reads. usedNames remembers each used object's name, so doUsesApply can tell the old
 * name from the new one and rewrite the lists and the definition after a rename. Columns are
 * PMViewColumn children whose names getColumns caches. While doLoad runs, loading keeps setDef
 * from relinking; doPostLoad binds the stored uses instead.
 */
#include "PMView.h"

#include "DDiagram.h"
#include "DHandle.h"
#include "DPropObject.h"
#include "DReport.h"
#include "Logger.h"
#include "MVCControllerListView.h"
#include "PMColumn.h"
#include "PMModel.h"
#include "PMTableBase.h"
#include "PMValidationRules.h"
#include "PMViewText.h"
#include "QTConnection.h"
#include "SqlExt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSqlDatabase>

// --- the column ---

PMViewColumn::PMViewColumn(MVCModel *owner, const char *name)
    : MVCModel(owner, name)
    , view(qobject_cast<PMView *>(owner))
{
    // The icon enters the shared cache only when no object has put it there yet.
    if (!MVCModel::getPixmapFromCache(QStringLiteral("columnIcon")))
        MVCModel::insertPixmapIntoCache(QStringLiteral("columnIcon"), new QPixmap(QStringLiteral(":/Column16x16.png")));
    // view is null when the owner is not a PMView, since qobject_cast then fails; every call back
    // to the view checks it.
    if (view)
        view->columnsChanged();
}

PMViewColumn::~PMViewColumn()
{
    // ~PMView clears view before the columns are destroyed, so during the view's own destruction
    // this call is skipped.
    if (view)
        view->columnsChanged();
}

QPixmap PMViewColumn::getIcon() const
{
    const QPixmap *icon = MVCModel::getPixmapFromCache(QStringLiteral("columnIcon"));
    // A missing cache entry gives an empty pixmap.
    return icon ? *icon : QPixmap();
}

void PMViewColumn::setName(const QString &name)
{
    MVCModel::setName(name);
    // Keeps the list view row in step with the new name.
    if (MVCControllerListViewItem *item = MVCModel::getListViewItem())
        item->setText(0, name);
    if (view)
        view->columnsChanged();
}

void PMViewColumn::setDescription(const QString &text) { description = text; }
void PMViewColumn::setAnnotation(const QString &text) { annotation = text; }
QString PMViewColumn::getDescription() { return description; }
QString PMViewColumn::getAnnotation() { return annotation; }

// --- the view ---

PMView::PMView(const QPoint &point, PMModel *model, const char *name)
    : DRectangle(point, model, name, DRectangle::Plain)
    , parse(model && (model->getCreateOption() & PMModel::ParseViewDefinitions))
{
    cacheIcon(QStringLiteral("viewIcon"), QStringLiteral(":/View16x16.png"));
    // Without a model the dialect is not set, and parse is false from the initialiser.
    if (model)
        setSqlDialect(model->getSqlDialect());
}

PMView::~PMView()
{
    // The columns go with the base; they must not reach back.
    for (PMViewColumn *column : columnObjects())
        column->view = nullptr;
}

QList<PMViewColumn *> PMView::columnObjects() const
{
    QList<PMViewColumn *> out;
    // Children are filtered by the class name PMViewColumn; the static_cast relies on that filter.
    for (MVCModel *m : getModels(QString(), QString(), QStringLiteral("PMViewColumn"), -1))
        out.append(static_cast<PMViewColumn *>(m));
    return out;
}

QPixmap PMView::getIcon() const { return cachedIcon(QStringLiteral("viewIcon")); }
// Null when the view has no PMModel parent; the callers check for that.
PMModel *PMView::getModel() { return static_cast<PMModel *>(MVCModel::getParent("PMModel")); }

void PMView::setTables(const QStringList &names) { tables = names; }
QStringList PMView::getTables() { return tables; }
void PMView::setDescription(const QString &text) { description = text; }
void PMView::setAnnotation(const QString &text) { annotation = text; }
QString PMView::getDescription() { return description; }
QString PMView::getAnnotation() { return annotation; }
void PMView::setParse(bool on) { parse = on; }
bool PMView::getParse() { return parse; }
QString PMView::getDef() { return definition; }

void PMView::setColumns(const QStringList &names)
{
    // Each deleted column calls columnsChanged from its destructor; the new columns are named at
    // once.
    qDeleteAll(columnObjects());
    for (const QString &name : names)
        getNewColumn()->setName(name);
    columnsChanged();
}

QStringList PMView::getColumns()
{
    // The names are rebuilt from the column objects only after a change has marked them stale;
    // otherwise the cached list is answered.
    if (columnsStale) {
        columnNames.clear();
        for (PMViewColumn *column : columnObjects())
            columnNames << column->getName();
        columnsStale = false;
    }
    return columnNames;
}

PMViewColumn *PMView::getNewColumn()
{
    // A new column is a child of the view and gets the view's list view item when there is one.
    auto *column = new PMViewColumn(this, nullptr);
    if (MVCControllerListViewItem *item = MVCModel::getListViewItem())
        column->setListViewItem(item);
    return column;
}

void PMView::setDef(const QString &text)
{
    // With parse on, the columns and tables are rebuilt from the text; with parse off they stay as
    // set and only the text changes.
    if (parse)
        setDefWithParse(text);
    else
        definition = text.trimmed();
    // Both branches have trimmed the text before it is formatted.
    setDefFormatted();
    // During doLoad no relink runs; doPostLoad binds the stored uses instead.
    if (!loading)
        doRelink();
}

void PMView::setDefWithParse(const QString &text)
{
    // Old columns and tables go first, so an empty definition leaves the view with neither.
    qDeleteAll(columnObjects());
    columnsChanged();
    tables.clear();
    definition = text.trimmed();
    if (definition.isEmpty())
        return;
    const pmviewtext::Parsed parsed = pmviewtext::parse(definition);
    for (const QString &column : parsed.columns)
        getNewColumn()->setName(column);
    tables = parsed.tables;
}

void PMView::setDefFormatted() { definition = pmviewtext::format(definition); }

void PMView::setName(const QString &name)
{
    // Compared before the base call, which replaces the name.
    const bool changed = name != getName();
    DRectangle::setName(name);
    // Views that read this one follow the rename.
    if (changed)
        doUsedByApply();
}

// --- use links ---

void PMView::rememberNames()
{
    // Records each used object's name as it is now, so a later doUsesApply can compare against it.
    usedNames.clear();
    for (MVCModel *used : getUsesList())
        usedNames.insert(used, used->getName());
}

void PMView::doRelink()
{
    PMModel *model = getModel();
    const std::list<MVCModel *> before = getUsesList();
    for (MVCModel *used : before) {
        if (used->inherits("PMTableBase") || used->inherits("PMColumn") || used->inherits("PMView")) {
            doUsesRemove(used);
            used->doUsedByRemove(this, false);
        }
    }
    // With no model or an empty text, the view ends with no such links, and usedNames is refreshed
    // from what remains.
    if (!model || definition.isEmpty()) {
        rememberNames();
        return;
    }
    auto link = [this](MVCModel *used) {
        doUsesAdd(used);
        used->doUsedByAdd(this);
    };
    // parsed.aliases is read at the same index as tableNames: one alias per table name, empty when
    // there is none.
    const pmviewtext::Parsed parsed = pmviewtext::parse(definition);
    QList<PMTableBase *> read;
    QStringList owners;
    for (qsizetype i = 0; i < parsed.tableNames.size(); ++i) {
        const QString &name = parsed.tableNames.at(i);
        MVCModel *found = nullptr;
        // Tables are searched before views, by name in any letter case; the first match wins, and
        // the view never links to itself.
        for (const char *kind : {"PMTableBase", "PMView"}) {
            for (MVCModel *candidate : model->getModels(QString(), QString(), QLatin1String(kind), -1)) {
                if (candidate != this && candidate->getName().compare(name, Qt::CaseInsensitive) == 0) {
                    found = candidate;
                    break;
                }
            }
            if (found)
                break;
        }
        // A name that matches nothing in the model is skipped without a message.
        if (!found)
            continue;
        link(found);
        // read keeps each table once, so its columns are matched once even when the text names the
        // table twice.
        if (found->inherits("PMTableBase") && !read.contains(static_cast<PMTableBase *>(found))) {
            read.append(static_cast<PMTableBase *>(found));
            owners.append(name);
            if (!parsed.aliases.at(i).isEmpty())
                owners.append(parsed.aliases.at(i));
        }
    }
    // Each column name is split at its last dot: "o.id" gives qualifier "o" and column "id", while
    // "s.t.id" gives qualifier "s.t".
    for (const QString &named : pmviewtext::columnNames(definition)) {
        const qsizetype dot = named.lastIndexOf(QLatin1Char('.'));
        const QString qualifier = dot < 0 ? QString() : named.left(dot);
        const QString column = dot < 0 ? named : named.mid(dot + 1);
        for (PMTableBase *table : read) {
            // An unqualified name links the matching column of every table read: "id" in a join of
            // two tables that both have id links both columns.
            if (!qualifier.isEmpty()) {
                // The qualifier names this table or one of its aliases.
                bool mine = qualifier.compare(table->getName(), Qt::CaseInsensitive) == 0;
                for (qsizetype i = 0; i < parsed.tableNames.size() && !mine; ++i)
                    mine = parsed.tableNames.at(i).compare(table->getName(), Qt::CaseInsensitive) == 0
                           && parsed.aliases.at(i).compare(qualifier, Qt::CaseInsensitive) == 0;
                if (!mine)
                    continue;
            }
            for (PMColumn *candidate : table->getColumns())
                if (candidate->getName().compare(column, Qt::CaseInsensitive) == 0)
                    link(candidate);
        }
    }
    // Called last, so the remembered names belong to the links just made.
    rememberNames();
}

void PMView::rewrite(const std::function<QString(const QString &)> &edit)
{
    // A table piece is edited in the place it takes in a statement.
    const QString head = QStringLiteral("SELECT * FROM ");
    QStringList names = tables;
    for (QString &name : names) {
        // Example: the table name "orders" is edited as "SELECT * FROM orders". If the result
        // still starts with the head, the rest, say "sales", becomes the new name; otherwise the
        // name stays.
        const QString edited = edit(head + name);
        if (edited.startsWith(head))
            name = edited.mid(head.size());
    }
    // Column names are edited one by one as bare texts.
    QStringList columns = getColumns();
    for (QString &name : columns)
        name = edit(name);
    const QString text = edit(definition);
    // With parse on, setDef below rebuilds the tables and columns from the edited text, so the
    // edited lists are stored only when parse is off.
    if (!parse) {
        tables = names;
        // setColumns is called only on a real change, since it deletes and recreates every column
        // object.
        if (columns != getColumns())
            setColumns(columns);
    }
    setDef(text);
}

void PMView::doUsesApply(MVCModel *used)
{
    if (!used || !getIsUsing(used))
        return;
    // Only what the definition reads is named in it; a renamed rule is not.
    if (!used->inherits("PMTableBase") && !used->inherits("PMColumn") && !used->inherits("PMView"))
        return;
    const QString was = usedNames.value(used);
    const QString now = used->getName();
    // No remembered name, as for a use linked after the last rememberNames, or an unchanged name:
    // the current name is only remembered and nothing is rewritten.
    if (was.isEmpty() || was == now) {
        usedNames.insert(used, now);
        return;
    }
    if (used->inherits("PMColumn")) {
        // A column without a PMTableBase parent returns before anything is rewritten or
        // remembered.
        auto *table = qobject_cast<PMTableBase *>(static_cast<PMColumn *>(used)->getParent("PMTableBase"));
        if (!table)
            return;
        // A bare name stays when another table read has a column of it.
        bool ambiguous = false;
        for (MVCModel *other : getUsesList()) {
            if (other != table && other->inherits("PMTableBase")
                && static_cast<PMTableBase *>(other)->getColumn(was))
                ambiguous = true;
        }
        // The aliases are those of the whole definition, also for the
        // pieces of the lists.
        const QStringList owners = pmviewtext::namesOf(definition, usedNames.value(table, table->getName()));
        // The table's remembered name is preferred to its current one, since that is how the text
        // still names it.
        rewrite([&](const QString &text) { return pmviewtext::renameColumn(text, owners, was, now, ambiguous); });
    } else {
        rewrite([&](const QString &text) { return pmviewtext::renameTable(text, was, now); });
    }
    if (PMModel *model = getModel())
        model->setModified(true);
    // The model is marked modified and the box repainted, because the definition and lists may
    // have changed.
    update();
}

// --- painting and sizing ---

void PMView::doPaint(QPainter *painter)
{
    if (!painter)
        return;
    const QRectF b = boundingRect();
    const int h = painter->fontMetrics().height();
    // One row is the font height plus 2; doAdjustToText sizes the box with the same row height.
    const int step = h + 2;
    const int x = int(b.x());
    const int y = int(b.y());
    const int w = int(b.width());
    const double bottom = b.y() + b.height();
    painter->drawRoundedRect(b, 25, 25, Qt::RelativeSize);
    painter->drawLine(x, y + step, x + w, y + step);
    // While the box is moved, only the outline and the title line are drawn.
    if (paintMode == PaintMoving)
        return;
    QFont font = painter->font();
    font.setWeight(QFont::Bold);
    painter->setPen(getPenFont());
    painter->setFont(font);
    QRect t(x + 2, y, w - 2, step);
    painter->drawText(t, getAlign(), getName());
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    // The body starts 3 pixels below the title line.
    t.translate(0, 3);
    const QRect mark(x, int(bottom), w, step);
    // A row is full when it would reach the bottom edge. With step 16 and bottom 100, a row at top
    // 84 ends at 99 and is drawn; at top 85 it would end at 100, so a "+" is drawn under the box
    // instead and painting stops.
    auto full = [&] { return t.top() + step - 1 >= bottom; };
    // The step comes before each column is drawn, so the first column sits one row below the
    // title.
    for (const QString &column : getColumns()) {
        t.translate(0, step);
        if (full()) {
            painter->drawText(mark, Qt::AlignCenter, QStringLiteral("+"));
            return;
        }
        painter->drawText(t, Qt::AlignLeft, column);
    }
    // One more row is passed before the line that separates the columns from the tables.
    t.translate(0, step);
    if (full())
        return;
    painter->setPen(getPen());
    painter->drawLine(x, t.top(), x + w, t.top());
    t.translate(0, 3);
    painter->setPen(getPenFont());
    // Here the step follows the drawing, so the first table sits just under the separator.
    for (const QString &table : std::as_const(tables)) {
        if (full()) {
            painter->drawText(mark, Qt::AlignCenter, QStringLiteral("+"));
            return;
        }
        painter->drawText(t, Qt::AlignLeft, table);
        t.translate(0, step);
    }
}

void PMView::doAdjustToText()
{
    const QFontMetrics body(getFont());
    const int rowH = body.height() + 2;
    QFont bold = getFont();
    bold.setWeight(QFont::Bold);
    const QFontMetrics title(bold);
    const int titleW = title.horizontalAdvance(getName());
    // The title takes its bold height plus 5; colW and tabW start at 1, so empty lists still give
    // a positive width.
    const int titleH = title.height() + 5;
    int colW = 1;
    int tabW = 1;
    const QStringList columns = getColumns();
    for (const QString &c : columns)
        colW = qMax(colW, body.horizontalAdvance(c));
    for (const QString &t : std::as_const(tables))
        tabW = qMax(tabW, body.horizontalAdvance(t));
    int width = titleW + 6;
    int height = titleH + 6;
    // A minimized box keeps only the title. Example: title 80 wide, widest column 120, widest
    // table 60, 3 columns and 2 tables, row 16, title height 20: the width is 126 and the height
    // 20 + 80 + 6 = 106.
    if (!isMinimized()) {
        width = qMax(titleW, qMax(colW, tabW)) + 6;
        height = titleH + rowH * int(columns.size() + tables.size()) + 6;
    }
    // The size is reached by moving the bottom-right handle by the difference, with start, step
    // and stop called in that order as for a drag.
    const QRect now = boundingRect().toRect();
    DHandle *handle = getHandleBottomRight();
    handleStart(handle);
    handleStep(handle, QPoint(width - now.width(), height - now.height()));
    handleStop(handle);
}

void PMView::doLoadDefaults() { pmelement::loadDefaultFormat(this, "View", "#ffffff"); }

// --- property sheet and dialog ---

QString PMView::getProperties(QDomDocument *doc)
{
    // Fills doc in place and answers an empty string; the code property follows the base's
    // properties.
    DRectangle::getProperties(doc);
    if (doc)
        pmelement::appendCodeProperty(doc, getCode());
    return QString();
}

void PMView::slotApplyProperties(QString xml)
{
    QDomDocument doc(QStringLiteral("object"));
    // The root is looked up under the tag tr("LMEntity"); xml without it changes nothing, not even
    // the base's properties.
    const QDomElement root = propertiesRoot(&doc, xml, tr("LMEntity"));
    if (root.isNull())
        return;
    // The base applies its part first; the definition then goes through setDef, so parsing,
    // formatting and relinking all follow.
    DRectangle::slotApplyProperties(xml);
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("Code"))
            setCode(e.attribute(QStringLiteral("value")));
        else if (e.tagName() == QLatin1String("Definition"))
            setDef(e.attribute(QStringLiteral("value")));
    }
    if (PMModel *model = getModel())
        model->update();
}

bool PMView::slotProperties(QWidget *parent)
{
    // The diagram is repainted only when the dialog was accepted.
    const bool accepted = DPropObject::showDialog(this, getPropertiesWidget(parent), parent, false);
    if (accepted && getDiagram())
        getDiagram()->update();
    return accepted;
}

QTreeWidgetItem *PMView::getDependencies(QTreeWidgetItem *parent)
{
    if (pmelement::onPath(parent, pmelement::identityText(this)))
        return nullptr;
    return pmelement::dependencyItem(parent, this, getIcon());
}

// --- the element ---

QDomElement PMView::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    // A null element from the base means nothing is written for this view.
    QDomElement e = DRectangle::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    // Without the flag a view's own columns and tables would be replaced
    // by parsed ones when the file is read.
    if (!parse)
        e.setAttribute(QStringLiteral("Parse"), QStringLiteral("0"));
    // Empty lists and an empty definition write no child at all.
    if (!tables.isEmpty()) {
        QDomElement list = doc->createElement(QStringLiteral("Tables"));
        for (const QString &name : std::as_const(tables)) {
            QDomElement t = doc->createElement(QStringLiteral("Table"));
            t.setAttribute(QStringLiteral("Name"), name);
            list.appendChild(t);
        }
        e.appendChild(list);
    }
    const QStringList columns = getColumns();
    if (!columns.isEmpty()) {
        QDomElement list = doc->createElement(QStringLiteral("Columns"));
        for (const QString &name : columns) {
            QDomElement c = doc->createElement(QStringLiteral("Column"));
            c.setAttribute(QStringLiteral("Name"), name);
            list.appendChild(c);
        }
        e.appendChild(list);
    }
    if (!definition.isEmpty()) {
        QDomElement def = doc->createElement(QStringLiteral("Definition"));
        // A CDATA section keeps the definition's line breaks and signs as they are.
        def.appendChild(doc->createCDATASection(definition));
        e.appendChild(def);
    }
    pmelement::writeEncoded(e, "Description", description);
    pmelement::writeEncoded(e, "Annotation", annotation);
    pmelement::writeUses(doc, e, this, getModel(), {"PMRule"});
    // Writes back the children that doLoad could not read, so they survive a load and save.
    keptChildren.write(doc, e);
    return e;
}

bool PMView::doLoadTables(QDomElement *list)
{
    // Entries are appended to the current tables; an entry without a Name attribute is skipped.
    for (QDomElement t = list->firstChildElement(QStringLiteral("Table")); !t.isNull();
         t = t.nextSiblingElement(QStringLiteral("Table")))
        if (t.hasAttribute(QStringLiteral("Name")))
            tables << t.attribute(QStringLiteral("Name"));
    return true;
}

bool PMView::doLoadColumns(QDomElement *list)
{
    for (QDomElement c = list->firstChildElement(QStringLiteral("Column")); !c.isNull();
         c = c.nextSiblingElement(QStringLiteral("Column")))
        if (c.hasAttribute(QStringLiteral("Name")))
            getNewColumn()->setName(c.attribute(QStringLiteral("Name")));
    return true;
}

bool PMView::doLoad(QDomElement *element)
{
    const bool result = DRectangle::doLoad(element);
    if (!element || element->isNull())
        return result;
    // Without the attribute, parse keeps the value set by the constructor from the model's create
    // option.
    if (element->hasAttribute(QStringLiteral("Parse")))
        parse = element->attribute(QStringLiteral("Parse")) != QLatin1String("0");
    pmelement::readEncoded(*element, "Description", &description);
    pmelement::readEncoded(*element, "Annotation", &annotation);
    loading = true;
    keptChildren.clear();
    // Children are read in file order. doSave writes Tables and Columns before Definition, so with
    // parse on the definition read last replaces the stored lists, and with parse off setDef
    // leaves them.
    for (QDomNode n = element->firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        QDomElement child = n.toElement();
        const QString tag = child.tagName();
        if (tag == QLatin1String("Definition")) {
            // Only a definition held in a CDATA section is read.
            if (child.firstChild().isCDATASection())
                setDef(pmelement::readCData(child));
        } else if (tag == QLatin1String("Uses")) {
            // Stored uses are only collected here; doPostLoad binds them once every object of the
            // model exists.
            pendingUses.read(child);
        } else if (tag == QLatin1String("Tables")) {
            doLoadTables(&child);
        } else if (tag == QLatin1String("Columns")) {
            doLoadColumns(&child);
        } else if (tag != QLatin1String("sink")) {
            pmelement::keepUnread(&keptChildren, child, getModel());
        }
    }
    loading = false;
    return result;
}

void PMView::doPostLoad(bool pasted)
{
    DRectangle::doPostLoad(pasted);
    PMModel *model = getModel();
    // Each stored use that cannot be bound logs one warning.
    pmelement::bindPending(&pendingUses, this, model, pasted, [&](const QString &) {
        pmelement::warnNotFound(model, __FILE__, __LINE__);
    });
    // Remembering the bound names lets a later rename of a used object be recognised by
    // doUsesApply.
    rememberNames();
}

// --- reverse load ---

bool PMView::doLoad(QTConnection *connection, const QString &name)
{
    // The parts as the catalogue listed them (a name holding "." stays whole).
    const PMCatalogName parts = getModel() ? getModel()->getCatalogName(name) : PMCatalogName::parse(name);
    QStringList fields;
    QSqlError error;
    // Without a connection or a valid database no fields are read and error stays NoError, so the
    // load succeeds with a definition of no columns.
    if (connection) {
        const QSqlDatabase db = connection->getSqlDatabase(true, QString());
        if (db.isValid())
            for (const sqlext::CatalogField &field :
                 sqlext::catalogRecord(db.driver(), parts.catalog, parts.schema, parts.name, QString(), &error))
                fields << field.name();
    }
    // A failed catalogue call is a failed load (the view keeps its name).
    return doLoadCatalogue(name, fields) && error.type() == QSqlError::NoError;
}

bool PMView::doLoadCatalogue(const QString &name, const QStringList &fieldNames)
{
    const PMCatalogName parts = getModel() ? getModel()->getCatalogName(name) : PMCatalogName::parse(name);
    setName(parts.boxName());
    // The top-left corner stays and the box gets a fixed 50 by 50 size.
    setGeometry(QRect(boundingRect().toRect().topLeft(), QSize(50, 50)));
    QStringList names = fieldNames;
    // Empty field names are removed so they leave no empty entries in the select list.
    names.removeAll(QString());
    // Fields "id" and "name" give "SELECT id,\nname\nFROM ", which setDef trims and formats; with
    // parse on, the columns then come from that text.
    setDef(QStringLiteral("SELECT ") + names.join(QStringLiteral(",\n")) + QStringLiteral("\nFROM "));
    // The warning is sent on every catalogue load, since the text names no table.
    if (PMModel *model = getModel())
        emit model->signalMessageReverse(
            QStringLiteral("WARNING"),
            tr("View %1: the definition was not read from the catalogue; it lists the columns only.").arg(getName()));
    return true;
}

// --- printing ---

void PMView::doPrint(DReport *report)
{
    if (!report)
        return;
    // The name and the comment, then the definition: plain lines drawn as
    // written, so nothing is marked up.
    DObject::doPrint(report);
    if (definition.isEmpty())
        return;
    report->PrintLine(QString(), true, false);
    report->PrintLine(tr("Definition:"), true, false);
    report->PrintLine(QString(), true, false);
    report->PrintLine(definition.trimmed(), true, true);
}

// --- validation ---

void PMView::getValidations(MVCModel::enumValidationLevels level, std::list<PLWProperty *> *list)
{
    // The validation level is passed as the preset index, so its numeric value chooses the column
    // in levelWord.
    PMValidationRules::appendValidationRules(PMValidationRules::View, int(level), list);
}

void PMView::doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path)
{
    if (PMModel *model = getModel()) {
        // The suffix " (name)" is added to every finding except the missing definition.
        const QString named = QStringLiteral(" (") + getName() + QLatin1Char(')');
        auto check = [&](const char *rule, bool broken, bool withName) {
            pmelement::reportRule(model, this, path, rule, broken, withName ? named : QString());
        };
        check("View name missing", getName().isEmpty(), true);
        check("View code missing", getCode().isEmpty(), true);
        check("View comment missing", getComment().isEmpty(), true);
        check("View description missing", description.isEmpty(), true);
        // A duplicate rule is asked about only when the model gives it a non-empty value, so
        // getDuplicate runs only for rules that are on.
        auto on = [model](const char *rule) { return !model->getValidationPropertyValue(QLatin1String(rule)).isEmpty(); };
        const bool askName = !getName().isEmpty() && on("View name duplicate");
        const bool askCode = !getCode().isEmpty() && on("View code duplicate");
        if (askName || askCode) {
            bool nameFlag = false;
            bool codeFlag = false;
            // A null pointer tells getDuplicate to skip that check; both duplicate rules are
            // reported only when it answers true.
            if (model->getDuplicate(this, askName ? &nameFlag : nullptr, askCode ? &codeFlag : nullptr)) {
                check("View name duplicate", nameFlag, true);
                check("View code duplicate", codeFlag, true);
            }
        }
        check("View definition missing", definition.isEmpty(), false);
    }
    // The base's validations run after the view's own rules, and also when there is no model.
    DRectangle::doValidate(type, path);
}
