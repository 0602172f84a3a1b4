// The model file: the model's root attributes, the Validation and Grammar
// sections, the sections of the objects that are not drawn, the table of
// element tags and the pre-save, post-load, upgrade and clear steps.

#include "PMModel.h"

#include "DHandle.h"
#include "DObject.h"
#include "DSaveStream.h"
#include "Logger.h"
#include "MVCContainer.h"
#include "MVCXmlReader.h"
#include "PLWProperty.h"
#include "PMKey.h"
#include "PMKinds.h"
#include "PMReference.h"
#include "PMTableBase.h"

#include <QChildEvent>
#include <QProgressDialog>

namespace {

// An unsigned decimal attribute; 0 when it is not a number.
unsigned long sizeAttribute(const QDomElement &element, const QString &name)
{
    // An attribute that is missing, empty or not a number comes back as 0. For example, "12" gives
    // 12 and "abc" gives 0.
    bool ok = false;
    const unsigned long size = element.attribute(name).toULong(&ok);
    return ok ? size : 0;
}

} // namespace

void PMModel::logUnknownTag(const char *file, int line, const QDomElement &element)
{
    // Callers pass their own __FILE__ and __LINE__, so the warning names the place where the tag
    // was met, such as "PMModelFile.cpp:375 Unknown XML tag (Foo)".
    log()->warning(QStringLiteral("%1:%2 Unknown XML tag (%3) ")
                       .arg(QLatin1String(file))
                       .arg(line)
                       .arg(element.tagName()));
}

// --- writing ---

bool PMModel::doSave(QDomDocument *document, QDomElement *root)
{
    // The base diagram writes its own attributes first, and the model's root attributes are added
    // to the same element after them.
    DDiagram::doSave(document, root);
    root->setAttribute(QStringLiteral("CreateFlags"), QString::number(CreateOption));
    const QString type = getDatabaseType();
    if (!type.isEmpty())
        root->setAttribute(QStringLiteral("DatabaseType"), type);
    if (!databaseName.isEmpty())
        root->setAttribute(QStringLiteral("DatabaseName"), databaseName);
    // An empty description writes neither attribute, and a state restore then clears the field
    // again. The encoded text is written with its size, and readModelAttributes hands that size
    // back to getDecoded.
    if (!description.isEmpty()) {
        unsigned long size = 0;
        const QString encoded = MVCModel::getEncoded(description, &size);
        root->setAttribute(QStringLiteral("Description"), encoded);
        root->setAttribute(QStringLiteral("DescriptionSize"), QString::number(size));
    }
    // The annotation follows the same rule as the description: it is written only when it is not
    // empty, encoded, with its size beside it.
    if (!annotation.isEmpty()) {
        unsigned long size = 0;
        const QString encoded = MVCModel::getEncoded(annotation, &size);
        root->setAttribute(QStringLiteral("Annotation"), encoded);
        root->setAttribute(QStringLiteral("AnnotationSize"), QString::number(size));
    }
    root->setAttribute(QStringLiteral("DisplayFlags"), QString::number(DisplayFlags));
    // A cancelled object pass is a failed save: the caller keeps the old file.
    return saveCompleted;
}

// With selection set, only the base objects are written; the Validation, Grammar, NotRead and
// CatalogNames sections, the kept elements and the kind sections' own objects are left out. The
// kind loop then only advances the progress dialog.
bool PMModel::doSaveObjects(QDomDocument *document, QDomElement *root, bool selection)
{
    // Kept elements go back among the written ones: those stay in the tree.
    if (!selection && !keptElements.isEmpty())
        dsavestream::hold();
    // A failing base pass does not stop this one: the remaining sections are still written, and
    // saveCompleted makes doSave report the failure.
    if (!DDiagram::doSaveObjects(document, root, selection))
        saveCompleted = false;
    if (!selection) {
        QDomElement validation = document->createElement(QStringLiteral("Validation"));
        root->appendChild(validation);
        // Each rule is written as its name and current level, which doLoadValidation reads back
        // through setValidationPropertyValue.
        for (const PLWProperty *rule : listValidations) {
            QDomElement e = document->createElement(QStringLiteral("Rule"));
            e.setAttribute(QStringLiteral("Name"), rule->getName());
            e.setAttribute(QStringLiteral("Value"), rule->getValue());
            validation.appendChild(e);
        }
        doSaveGrammar(document, root);
        doSaveNotRead(document, root);
    }
    // Kinds are visited in the order of their section field, so each kind's objects follow the
    // Validation, Grammar and NotRead sections as a block of their own.
    for (const pmkinds::Row *kind : pmkinds::inOrder(&pmkinds::Row::section)) {
        for (MVCModel *object : getModels(QString(), QString(), QLatin1String(kind->className), -1)) {
            if (!selection) {
                object->doSave(document, root, false);
                dsavestream::take(root);
            }
            // Each object advances the dialog by one step. A cancel drops the dialog and returns
            // before the noted names and kept elements are written.
            if (QProgressDialog *dialog = getProgressDialog()) {
                IncProgress();
                if (dialog->wasCanceled()) {
                    setProgressDialog(nullptr);
                    return false;
                }
            }
        }
    }
    if (!selection) {
        // The noted names and then the kept elements come last, after every kind section.
        doSaveNotedNames(document, root);
        keptElements.write(document, *root);
    }
    return true;
}

void PMModel::doSaveNotedNames(QDomDocument *document, QDomElement *root) const
{
    // An empty map writes no CatalogNames element at all, so doLoadNotedNames runs only for files
    // that carry one.
    if (notedNames.isEmpty())
        return;
    // The keys are sorted so the written order does not depend on the hash order: notes for "b.x"
    // and "a.y" always come out as "a.y" and then "b.x".
    QStringList names = notedNames.keys();
    names.sort();
    QDomElement list = document->createElement(QStringLiteral("CatalogNames"));
    for (const QString &name : std::as_const(names)) {
        const PMCatalogName &parts = notedNames[name];
        QDomElement e = document->createElement(QStringLiteral("CatalogName"));
        e.setAttribute(QStringLiteral("Text"), name);
        // Empty catalog or schema parts are left out, and a missing attribute reads back as an
        // empty string on load.
        if (!parts.catalog.isEmpty())
            e.setAttribute(QStringLiteral("Catalog"), parts.catalog);
        if (!parts.schema.isEmpty())
            e.setAttribute(QStringLiteral("Schema"), parts.schema);
        e.setAttribute(QStringLiteral("Name"), parts.name);
        list.appendChild(e);
    }
    root->appendChild(list);
}

void PMModel::doLoadNotedNames(const QDomElement &element)
{
    // A child is accepted only when its tag is CatalogName, its parts rebuild its Text through
    // boxName, and noteCatalogName takes it; any other child is logged and skipped.
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        PMCatalogName parts{e.attribute(QStringLiteral("Catalog")), e.attribute(QStringLiteral("Schema")),
                            e.attribute(QStringLiteral("Name"))};
        // A note that does not spell its text is no note of it.
        if (e.tagName() != QLatin1String("CatalogName") || parts.boxName() != e.attribute(QStringLiteral("Text"))
            || !noteCatalogName(e.attribute(QStringLiteral("Text")), parts))
            log()->warning(QStringLiteral("[%1][%2] Catalogue name element ignored (%3)")
                               .arg(QLatin1String(__FILE__))
                               .arg(__LINE__)
                               .arg(e.attribute(QStringLiteral("Text"))));
    }
}

const PMCatalogName *PMModel::getNotedName(const QString &name) const
{
    // The pointer points into notedNames and should not be kept past the next insert into or clear
    // of the map.
    const auto it = notedNames.constFind(name);
    return it == notedNames.constEnd() ? nullptr : &*it;
}

bool PMModel::noteCatalogName(const QString &name, const PMCatalogName &parts)
{
    const QChar point(u'.');
    // A name is noted only when its name part is set, its parts spell the text back through
    // boxName, and its schema or its name part contains a point.
    if (parts.name.isEmpty() || parts.boxName() != name || !(parts.schema.contains(point) || parts.name.contains(point)))
        return false;
    // The catalog part is dropped when the name is stored, and a second note of the same text
    // replaces the first.
    notedNames.insert(name, PMCatalogName{QString(), parts.schema, parts.name});
    return true;
}

bool PMModel::doSaveGrammar(QDomDocument *document, QDomElement *modelElement)
{
    QDomElement grammarElement = document->createElement(QStringLiteral("Grammar"));
    modelElement->appendChild(grammarElement);
    // Writes one PMDataType element per data type. Name is the first entry of listTypes, or empty
    // when that list is empty, and Name2 is written only for a type with a synonym.
    for (const PMDataType *type : listDataTypes) {
        QDomElement e = document->createElement(QStringLiteral("PMDataType"));
        e.setAttribute(QStringLiteral("Name"), type->listTypes.value(0));
        if (type->hasSynonym)
            e.setAttribute(QStringLiteral("Name2"), type->getSynonymType());
        e.setAttribute(QStringLiteral("Syntax"), type->syntax);
        unsigned long size = 0;
        const QString encoded = MVCModel::getEncoded(type->description, &size);
        e.setAttribute(QStringLiteral("Description"), encoded);
        e.setAttribute(QStringLiteral("DescriptionSize"), QString::number(size));
        grammarElement.appendChild(e);
    }
    return true;
}

// --- reading ---

bool PMModel::doLoad(QDomElement *root)
{
    // Both stores are emptied before the base load, so entries from a previously loaded file
    // cannot survive. The base load then fills them again through doLoadObject and doKeepUnread.
    keptElements.clear();
    notedNames.clear();
    const bool complete = DDiagram::doLoad(root);
    // The root attributes are read even when the load was incomplete, but only a complete load
    // marks the model as loaded.
    readModelAttributes(*root, false);
    if (complete)
        setLoaded(true);
    return complete;
}

// With restoring false, as for a file load, a missing attribute leaves its field as it was. With
// restoring true, a missing DatabaseName, Description or Annotation clears the field, because
// doSave leaves empty ones out; CreateFlags and DisplayFlags are left as they are in both cases.
void PMModel::readModelAttributes(const QDomElement &root, bool restoring)
{
    auto has = [&root](const char *name) { return root.hasAttribute(QLatin1String(name)); };
    auto text = [&root](const char *name) { return root.attribute(QLatin1String(name)); };
    if (has("CreateFlags"))
        setCreateOption(text("CreateFlags").toUInt());
    if (has("DatabaseName"))
        setDatabaseName(text("DatabaseName"));
    else if (restoring)
        setDatabaseName(QString());
    if (has("Description"))
        setDescription(MVCModel::getDecoded(text("Description"), sizeAttribute(root, QStringLiteral("DescriptionSize"))));
    else if (restoring)
        setDescription(QString());
    if (has("Annotation"))
        setAnnotation(MVCModel::getDecoded(text("Annotation"), sizeAttribute(root, QStringLiteral("AnnotationSize"))));
    else if (restoring)
        setAnnotation(QString());
    if (has("DisplayFlags"))
        DisplayFlags = text("DisplayFlags").toInt();
}

bool PMModel::doDataRead(const QString &fileName)
{
    // unreadTags fills during the base read through doKeepUnread. It is emptied before and after,
    // so each read reports only its own tags.
    unreadTags.clear();
    const bool read = DDiagram::doDataRead(fileName);
    // At most one message is shown per read, and only when the read succeeded.
    if (read && !unreadTags.isEmpty()) {
        messageGeneral(QStringLiteral("WARNING"),
                                  tr("%1: some content could not be shown (%2); it is kept and saved back unchanged.")
                                      .arg(fileName, unreadTags.join(QStringLiteral(", "))));
    }
    unreadTags.clear();
    return read;
}

void PMModel::noteUnread(const QString &tag)
{
    // Each tag is listed once: two Foo elements and one Bar give "Foo, Bar" in the message.
    if (!unreadTags.contains(tag))
        unreadTags.append(tag);
}

bool PMModel::doKeepUnread(const QDomElement &element)
{
    // The element is held in keptElements, which doSaveObjects writes back at the end of a full
    // save. Returning true tells the reader the element was handled.
    keptElements.keep(element);
    noteUnread(element.tagName());
    log()->warning(QStringLiteral("[%1][%2] Unread XML element kept (%3)")
                       .arg(QLatin1String(__FILE__))
                       .arg(__LINE__)
                       .arg(element.tagName()));
    return true;
}

// With an empty prefix and no tags, getClassName falls back to the kind row's suffix alone.
QString PMModel::getClassPrefix() const { return QString(); }

std::span<const pmkinds::ClassTag> PMModel::getClassTags() const { return {}; }

QString PMModel::getClassName(pmkinds::Kind kind) const
{
    // Rules are the library's class in every plug-in.
    if (kind == pmkinds::Kind::Rule)
        return QStringLiteral("PMRule");
    for (const pmkinds::ClassTag &tag : getClassTags()) {
        if (tag.kind == kind)
            return QLatin1String(tag.tag);
    }
    return getClassPrefix() + QLatin1String(pmkinds::row(kind).suffix);
}

bool PMModel::doLoadObject(MVCModel **object, bool *found, QDomElement *element, bool paste)
{
    // The base diagram gets the element first. Otherwise a tag spelt in the model's own class
    // names is mapped to the library class name, and any other tag is tried as it stands.
    if (DDiagram::doLoadObject(object, found, element, paste))
        return true;
    const QString tag = element->tagName();
    if (const pmkinds::Row *kind = pmkinds::ofElement(tag, getClassPrefix(), getClassTags()))
        return doLoadObjectAs(QLatin1String(kind->className), object, found, element, paste);
    return doLoadObjectAs(tag, object, found, element, paste);
}

bool PMModel::doLoadObjectAs(const QString &tag, MVCModel **object, bool *found, QDomElement *element, bool paste)
{
    *object = nullptr;
    *found = false;
    // Both output values are reset first, so a declined element leaves the object null and found
    // false.
    if (const pmkinds::Row *kind = pmkinds::ofTag(tag)) {
        // On paste, a kind marked reusedOnPaste matches an existing object and returns it
        // unloaded, with found set to true.
        if (paste && kind->reusedOnPaste) {
            if (MVCModel *existing = getModel(element)) {
                *object = existing;
                *found = true;
                return true;
            }
        }
        // A kind without its class, or one the model lacks, is declined.
        MVCModel *made = pmkinds::make(this, kind->kind);
        if (!made)
            return false;
        *object = made;
        // A newly made object loads the element at once; its links are resolved later in
        // doPostLoad.
        made->doLoad(element);
        return true;
    }
    // The comma expressions run the section reader and then return true, whatever that reader
    // returns.
    if (tag == QLatin1String("Validation"))
        return doLoadValidation(element), true;
    if (tag == QLatin1String("Grammar"))
        return doLoadGrammar(element), true;
    if (tag == QLatin1String("NotRead"))
        return doLoadNotRead(*element), true;
    // A paste ignores CatalogNames, so pasting cannot change the model's noted names.
    if (tag == QLatin1String("CatalogNames") && !paste)
        return doLoadNotedNames(*element), true;
    return false;
}

MVCModel *PMModel::getModel(QDomElement *element)
{
    // A missing OID reads as 0. The class name of each child must equal the element's tag exactly.
    const int oid = element->attribute(QStringLiteral("OID"), QStringLiteral("0")).toInt();
    const QString name = element->attribute(QStringLiteral("Name"));
    const QString tag = element->tagName();
    auto sameKind = [&tag](QObject *child) -> MVCModel * {
        if (QLatin1String(child->metaObject()->className()) != tag)
            return nullptr;
        return qobject_cast<MVCModel *>(child);
    };
    // The first pass needs both the OID and the name to match. The second pass needs the name
    // alone, so an element copied from another model with a different OID still finds a same-named
    // object. For element OID 7, Name A, a child with OID 7 and name A wins over an earlier child
    // with OID 3 and name A.
    for (QObject *child : children()) {
        MVCModel *model = sameKind(child);
        if (model && model->getOID() == oid && model->getName() == name)
            return model;
    }
    for (QObject *child : children()) {
        MVCModel *model = sameKind(child);
        if (model && model->getName() == name)
            return model;
    }
    return nullptr;
}

bool PMModel::doLoadValidation(QDomElement *element)
{
    // Text and other non-element nodes are skipped.
    for (QDomNode n = element->firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        const QDomElement e = n.toElement();
        // The older files spell the rule in lower case.
        const bool current = e.tagName() == QLatin1String("Rule");
        if (!current && e.tagName() != QLatin1String("rule")) {
            logUnknownTag(__FILE__, __LINE__, e);
            continue;
        }
        const QString nameKey = current ? QStringLiteral("Name") : QStringLiteral("name");
        const QString valueKey = current ? QStringLiteral("Value") : QStringLiteral("value");
        // A rule without a name is ignored, and setValidationPropertyValue also ignores a name
        // that listValidations does not hold. A missing value sets the level to an empty string,
        // which the checks treat as off.
        if (e.hasAttribute(nameKey))
            setValidationPropertyValue(e.attribute(nameKey), e.attribute(valueKey));
    }
    return true;
}

bool PMModel::doLoadGrammar(QDomElement *element)
{
    // The existing data types are cleared first, so the file's Grammar replaces the list rather
    // than adding to it.
    doClearDataTypes();
    for (QDomNode n = element->firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isElement())
            continue;
        const QDomElement e = n.toElement();
        if (e.tagName() != QLatin1String("PMDataType")) {
            logUnknownTag(__FILE__, __LINE__, e);
            continue;
        }
        const QString name = e.attribute(QStringLiteral("Name"));
        const QString synonym = e.attribute(QStringLiteral("Name2"));
        const QString syntax = e.attribute(QStringLiteral("Syntax"));
        const QString text = MVCModel::getDecoded(e.attribute(QStringLiteral("Description")),
                                                  sizeAttribute(e, QStringLiteral("DescriptionSize")));
        // A non-empty Name2 selects the constructor that takes the synonym, matching what
        // doSaveGrammar writes.
        if (!synonym.isEmpty())
            listDataTypes.push_back(new PMDataType(name, synonym, syntax, text));
        else
            listDataTypes.push_back(new PMDataType(name, syntax, text));
    }
    return true;
}

// --- steps around the file ---

QList<MVCModel *> PMModel::getOwnObjects() const
{
    // The model's objects: its children and those kept in its folders; a
    // table looks after its own columns, indexes and keys.
    QList<MVCModel *> out;
    // Goes one level into each container: a folder gives its direct children but not itself.
    // Handles are skipped.
    for (MVCModel *child : getChildren()) {
        if (qobject_cast<MVCContainer *>(child)) {
            for (MVCModel *inner : child->getChildren())
                out.append(inner);
        } else if (!qobject_cast<DHandle *>(child)) {
            out.append(child);
        }
    }
    return out;
}

void PMModel::doPreSave()
{
    // A model without a positive OID takes the next one from its parent before it is saved.
    if (getOID() <= 0) {
        if (MVCModel *parent = MVCModel::getParent())
            setOID(parent->getNextOID(true));
    }
    // Shapes run their own doPreSave; other objects run their kind's preSave step, if the kind has
    // one.
    for (MVCModel *model : getOwnObjects()) {
        if (DObject *shape = qobject_cast<DObject *>(model)) {
            shape->doPreSave();
        } else if (const pmkinds::Row *kind = pmkinds::ofObject(model); kind && kind->preSave) {
            kind->preSave(model);
        }
    }
}

void PMModel::doPostLoad()
{
    // A non-empty list of loaded objects marks a paste: only those objects are processed, and
    // pasted is passed on to each step. Otherwise every own object is processed.
    const bool pasted = !getLoadedObjects().isEmpty();
    // The objects are guarded by QPointer, so one deleted by an earlier step is skipped instead of
    // being used.
    const QList<QPointer<MVCModel>> objects = [&] {
        QList<QPointer<MVCModel>> list;
        for (MVCModel *m : pasted ? getLoadedObjects() : getOwnObjects())
            list.append(m);
        return list;
    }();
    // Stored paths are looked up by OID many times over: index the
    // children for the length of the pass.
    buildOidIndex();
    // Some kinds come last: a reference finds its key once the key's table
    // has linked the key to it, whatever order the file gave.
    QList<QPointer<MVCModel>> lines;
    for (const QPointer<MVCModel> &guarded : objects) {
        MVCModel *model = guarded.data();
        if (!model)
            continue;
        const pmkinds::Row *kind = pmkinds::ofObject(model);
        // The postLoadLast kinds are held for the second pass, where only those that are shapes
        // get doPostLoad.
        if (kind && kind->postLoadLast) {
            lines.append(guarded);
        } else if (DObject *shape = qobject_cast<DObject *>(model)) {
            shape->doPostLoad(pasted);
        } else if (kind && kind->postLoad) {
            kind->postLoad(model, pasted);
        } else if (!kind && !qobject_cast<MVCContainer *>(model)) {
            log()->warning(QStringLiteral("[%1][%2] Do not understand %3.\n")
                               .arg(QLatin1String(__FILE__))
                               .arg(__LINE__)
                               .arg(QLatin1String(model->metaObject()->className())));
        }
    }
    for (const QPointer<MVCModel> &line : lines) {
        if (DObject *shape = qobject_cast<DObject *>(line.data()))
            shape->doPostLoad(pasted);
    }
    // The OID index exists only for the length of this call and is dropped after both passes.
    dropOidIndex();
}

void PMModel::doUpgrade()
{
    // Every reference in the model is upgraded. The static_cast relies on getModels filtering by
    // the PMReference class name.
    for (MVCModel *model : getModels(QString(), QString(), QStringLiteral("PMReference"), -1))
        static_cast<PMReference *>(model)->doUpgrade();
}

bool PMModel::doDataClear()
{
    const bool cleared = DDiagram::doDataClear();
    keptElements.clear();
    notRead.clear();
    // The folders went with the objects; the next request makes them again.
    for (QPointer<MVCContainer> *slot : {&folderTables, &folderViews, &folderReferences, &folderInheritances,
                                         &folderDomains, &folderProcedures, &folderFunctions, &folderRules,
                                         &folderSequences, &folderTriggers}) {
        // A folder already destroyed with the objects leaves its QPointer null, and deleting null
        // does nothing, so every slot is handled the same way.
        delete slot->data();
        *slot = nullptr;
    }
    return cleared;
}

// --- the state outside the shapes ---

QList<MVCModel *> PMModel::getStateObjects() const
{
    QList<MVCModel *> out;
    // Keeps the own objects whose kind has a positive section number, the same section field that
    // orders the kind sections in doSaveObjects.
    for (MVCModel *model : getOwnObjects()) {
        const pmkinds::Row *kind = pmkinds::ofObject(model);
        if (kind && kind->section > 0)
            out.append(model);
    }
    return out;
}

QList<DObject *> PMModel::getStateUsers() const
{
    QList<DObject *> out;
    for (MVCModel *object : getStateObjects()) {
        for (MVCModel *user : object->getUsedByList()) {
            // A column's table, a key's table: the shape the user is part of.
            for (MVCModel *m = user; m; m = m->getParent()) {
                auto *shape = qobject_cast<DObject *>(m);
                if (shape && shape->getParent() == this) {
                    if (!out.contains(shape))
                        out.append(shape);
                    break;
                }
            }
        }
    }
    return out;
}

void PMModel::doClearStateObjects()
{
    const QList<MVCModel *> objects = getStateObjects();
    // If deleting one object destroys another in the list, that object's QPointer turns null and
    // its delete does nothing.
    QList<QPointer<MVCModel>> guarded(objects.begin(), objects.end());
    for (const QPointer<MVCModel> &object : guarded)
        delete object.data();
    notRead.clear();
}

void PMModel::doLoadStateAttributes(const QDomElement &root)
{
    DDiagram::doLoadStateAttributes(root);
    // Restoring is true here, so an attribute the state lacks clears its field.
    readModelAttributes(root, true);
}

void PMModel::doLoadStateElement(QDomElement *element, QList<MVCModel *> *made)
{
    const QString tag = element->tagName();
    if (tag == QLatin1String("Validation")) {
        doLoadValidation(element);
        return;
    }
    // A state restore keeps the current data types and skips the Grammar element.
    if (tag == QLatin1String("Grammar"))
        return;
    if (tag == QLatin1String("NotRead")) {
        doLoadNotRead(*element);
        return;
    }
    // Reads as a load, not a paste, and collects only the objects newly made. Reused ones (found
    // true) are not collected, so doPostLoadState processes only the new objects.
    MVCModel *object = nullptr;
    bool found = false;
    // An element no kind reads is a kept one: it stays kept.
    if (doLoadObject(&object, &found, element, false) && object && !found)
        made->append(object);
}

void PMModel::doPostLoadState(const QList<MVCModel *> &made)
{
    // Only the restored objects get their kind's postLoad, with pasted false. Shapes do not get
    // doPostLoad here.
    const QList<QPointer<MVCModel>> objects(made.begin(), made.end());
    buildOidIndex();
    for (const QPointer<MVCModel> &guarded : objects) {
        const pmkinds::Row *kind = guarded ? pmkinds::ofObject(guarded.data()) : nullptr;
        if (kind && kind->postLoad)
            kind->postLoad(guarded.data(), false);
    }
    dropOidIndex();
}

// --- what removing references takes from the tables that stay ---

QString PMModel::doSaveRemovalContext(const QList<MVCModel *> &objects)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("RemovalContext"));
    doc.appendChild(root);
    // For each removed reference whose key's child table stays in the model, that key is saved
    // under a KeyOf element carrying the table's OID. A removed table carries its own keys.
    for (MVCModel *object : objects) {
        auto *line = qobject_cast<PMReference *>(object);
        PMKey *key = line ? line->getKey() : nullptr;
        PMTableBase *table = key ? key->getChildTableObject() : nullptr;
        // A removed table carries its keys in its own element.
        if (!table || objects.contains(table))
            continue;
        QDomElement keyOf = doc.createElement(QStringLiteral("KeyOf"));
        keyOf.setAttribute(QStringLiteral("Table"), table->getOID());
        key->doSave(&doc, &keyOf);
        root.appendChild(keyOf);
    }
    // toString(-1) adds no whitespace. An empty result means there is nothing to restore, and
    // doRestoreRemovalContext returns at once on it.
    return root.hasChildNodes() ? doc.toString(-1) : QString();
}

void PMModel::doRestoreRemovalContext(const QString &text)
{
    QDomDocument doc;
    MVCXmlReader::Failure failure;
    // Text that is empty or does not parse restores nothing.
    if (text.isEmpty() || !MVCXmlReader::readText(text, &doc, &failure))
        return;
    for (QDomElement keyOf = doc.documentElement().firstChildElement(QStringLiteral("KeyOf")); !keyOf.isNull();
         keyOf = keyOf.nextSiblingElement(QStringLiteral("KeyOf"))) {
        // A KeyOf whose table is gone, or that carries no PMKey, is skipped.
        auto *table = qobject_cast<PMTableBase *>(object(keyOf.attribute(QStringLiteral("Table")).toInt()));
        QDomElement element = keyOf.firstChildElement(QStringLiteral("PMKey"));
        if (!table || element.isNull())
            continue;
        // A key whose deferred deletion has not run yet goes now, so that
        // the table holds one key of that identifier.
        const int oid = element.attribute(QStringLiteral("OID")).toInt();
        for (PMKey *old : table->getKeys()) {
            if (old->getOID() == oid)
                table->slotDelete(old, false);
        }
        // The new key is loaded and then post-loaded. Its column pairs are post-loaded only when
        // it is a foreign key.
        PMKey *key = table->getNewKey();
        key->doLoad(&element);
        key->doPostLoad(false);
        if (key->getForeign())
            key->doPostLoadPairs(false);
    }
}
