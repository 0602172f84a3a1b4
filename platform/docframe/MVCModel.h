#pragma once
// MVCModel: the base of every document object. A model is a QObject child of
// its parent model and keeps its model children in an ordered list of its
// own (the paint and save order); it holds the common attributes (name, code,
// comment, identifier, pens, brush, font, alignment, text flags, script
// flags and manual SQL), the uses and used-by links, its browser item and
// its editor.

#include <QBrush>
#include <QDomDocument>
#include <QDomElement>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "PLWObjectPathList.h"

#include <functional>
#include <list>
#include <memory>
#include <utility>
#include <vector>

class MVCModel;
class MVCEditor;
class MVCExportHTML;
class MVCControllerListView;
class MVCControllerListViewItem;
class PLWProperty;
class QMenu;
class QWidget;

// A list of models; lists handed out by the framework belong to the caller.
using MVCModelList = std::list<MVCModel *>;

namespace mvcmodel_detail {

// A map for the few links most objects have: a short vector searched in
// order while it is small, a hash once it grows. An empty hash table costs
// close to a kilobyte per object with a link; this costs one small block.
template <class K, class V, int SmallSize = 8>
class SmallMap
{
public:
    V *find(const K &key)
    {
        if (big) {
            auto it = big->find(key);
            return it == big->end() ? nullptr : &it.value();
        }
        for (auto &entry : small) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    bool contains(const K &key) const { return const_cast<SmallMap *>(this)->find(key) != nullptr; }
    // The value of key, inserted default-constructed when missing.
    V &operator[](const K &key)
    {
        if (V *at = find(key))
            return *at;
        return insertNew(key, V());
    }
    // key must not be present yet.
    V &insertNew(const K &key, V value)
    {
        if (!big && small.size() >= size_t(SmallSize)) {
            big = std::make_unique<QHash<K, V>>();
            big->reserve(qsizetype(small.size()) * 2);
            for (auto &entry : small)
                big->insert(entry.first, std::move(entry.second));
            small.clear();
            small.shrink_to_fit();
        }
        if (big)
            return big->insert(key, std::move(value)).value();
        small.emplace_back(key, std::move(value));
        return small.back().second;
    }
    void remove(const K &key)
    {
        if (big) {
            big->remove(key);
            return;
        }
        for (auto it = small.begin(); it != small.end(); ++it) {
            if (it->first == key) {
                *it = std::move(small.back());
                small.pop_back();
                return;
            }
        }
    }
    void clear()
    {
        small.clear();
        small.shrink_to_fit();
        big.reset();
    }
    QList<K> keys() const
    {
        if (big)
            return big->keys();
        QList<K> out;
        out.reserve(qsizetype(small.size()));
        for (const auto &entry : small)
            out.append(entry.first);
        return out;
    }

private:
    std::vector<std::pair<K, V>> small;
    std::unique_ptr<QHash<K, V>> big;
};

} // namespace mvcmodel_detail

class MVCModel : public QObject
{
    Q_OBJECT

public:
    enum enumValidationLevels { ValidationLow = 0, ValidationMedium = 1, ValidationHigh = 2 };

    // A child of parent (which may be null); name may be null.
    MVCModel(MVCModel *parent, const char *name);
    ~MVCModel() override;

    // Common attributes.
    virtual QString getName() const;
    virtual void setName(const QString &name);
    virtual QString getCode() const;
    virtual void setCode(const QString &code);
    virtual QString getComment() const;
    virtual void setComment(const QString &comment);

    // Identity: getNextOID hands out a fresh positive number and advances the
    // counter (both flag values alike). The counter is the last number handed
    // out; files store it ("NextOID") and set it back with setNextOID.
    virtual int getOID() const;
    virtual void setOID(int oid);
    virtual int getNextOID(bool advance);
    int getNextOIDCounter() const;
    void setNextOID(int counter);

    virtual QPen getPen() const;
    virtual void setPen(const QPen &pen);
    virtual QPen getPenFont() const;
    virtual void setPenFont(const QPen &pen);
    virtual QBrush getBrush() const;
    virtual void setBrush(const QBrush &brush);
    virtual QFont getFont() const;
    virtual void setFont(const QFont &font);
    virtual int getAlign() const;
    virtual void setAlign(int align);
    virtual int getTextFlag() const;
    virtual void setTextFlag(int flags);
    virtual QColor getLineColor() const;
    virtual void setLineColor(const QColor &color);
    virtual QColor getFontColor() const;
    virtual void setFontColor(const QColor &color);
    virtual QColor getFillColor() const;
    virtual void setFillColor(const QColor &color);

    // Script selection and manual SQL.
    virtual bool getIsCreateSQLCreate() const;
    virtual void setCreateSQLCreate(bool on);
    virtual bool getIsCreateSQLDrop() const;
    virtual void setCreateSQLDrop(bool on);
    virtual bool getIsCreateSQLCreateManual() const;
    virtual void setCreateSQLCreateManual(bool on);
    virtual QString getCreateSQLCreateManual() const;
    virtual void setCreateSQLCreateManual(const QString &sql);
    virtual bool getIsCreateSQLDropManual() const;
    virtual void setCreateSQLDropManual(bool on);
    virtual QString getCreateSQLDropManual() const;
    virtual void setCreateSQLDropManual(const QString &sql);
    virtual QString getSQLCreate(bool forScript);
    virtual QString getSQLDrop(bool forScript);

    // The SQL dialect tag; every model copies it from its parent when built.
    QString getSqlDialect() const { return sqlDialect; }
    void setSqlDialect(const QString &dialect) { sqlDialect = dialect; }

    // Tree.
    MVCModel *getParent() const;
    // Nearest ancestor whose class is or derives from className, or null.
    MVCModel *getParent(const char *className) const;
    // The direct model children in child order.
    const QList<MVCModel *> &getChildren() const { return childModels; }
    int getChildIndex(const MVCModel *child) const;
    // Reordering: front is the end of the child list (painted last, hit
    // first), back the start. False when model is not a child.
    virtual bool doToFront(MVCModel *model);
    virtual bool doToBack(MVCModel *model);
    virtual bool doToIndex(int index, MVCModel *model);

    // Descendants in child order (depth first, a parent before its
    // children) whose name equals name (empty: any), whose code equals
    // second (empty: any) and whose class is or derives from className
    // (empty: any). depth -1 is any depth, 0 the direct children only.
    MVCModelList getModels(const QString &name, const QString &second, const QString &className, int depth) const;
    MVCModelList getModels(const QStringList &names, const QString &second, const QString &className, int depth) const;
    // The direct child with that identifier, or null.
    virtual MVCModel *getModel(int oid);
    // The descendant at a path of identifiers ("3,7": child 3, its child 7),
    // starting at step index; null when a step is not found.
    MVCModel *getModel(const QList<int> &oids, unsigned index = 0);
    MVCModel *getModelByPath(const QString &path);
    // The object at the end of an object path, following its steps from
    // step index: a step with an object is that object, a step of type 3
    // (ValueOID) the child with that OID, a step of type 2 (ValueName) the
    // child of that class and name. Null when a step is not found.
    MVCModel *getModel(const PLWObjectPathList &path, unsigned index);
    // object itself when it lies below this model (at any depth when
    // anyDepth, else among the children) and matches the filters as
    // getModels does; else null.
    MVCModel *getModel(MVCModel *object, const QString &name, const QString &className, const QString &second, bool anyDepth);
    // The identifiers from below root down to this object, joined by ",";
    // empty when root is not an ancestor.
    QString getPathString(const MVCModel *root) const;
    // Another descendant of the same class (subclasses included) with the
    // same name (when nameFlag is given) or the same non-empty code (when
    // codeFlag is given), compared without regard to case; the flags tell
    // which matched. Null when there is none.
    virtual MVCModel *getDuplicate(MVCModel *object, bool *nameFlag, bool *codeFlag);

    // Use links. Each call changes one side; callers record both
    // directions. Lists keep insertion order and hold no duplicates; a
    // destroyed object disappears from both sides of every link.
    virtual void doUsesAdd(MVCModel *model);
    virtual void doUsesRemove(MVCModel *model);
    virtual void doUsedByAdd(MVCModel *model);
    // both: also remove this object from model's uses (model's doUsesRemove).
    virtual void doUsedByRemove(MVCModel *model, bool both);
    // Tells every user that this object changed (their doUsesApply).
    virtual void doUsedByApply();
    // A used object changed; the base does nothing.
    virtual void doUsesApply(MVCModel *used);
    const std::list<MVCModel *> &getUsesList() const { return links ? links->uses : noLinks(); }
    const std::list<MVCModel *> &getUsedByList() const { return links ? links->usedBy : noLinks(); }
    bool getIsUsing(const MVCModel *model) const;
    bool getIsUsedBy(const MVCModel *model) const;
    // The used objects filtered like getModels; depth -1 takes in the uses
    // of all descendants, depth n those of descendants n levels down.
    // Each object appears once, in the order found.
    MVCModelList getUses(const QString &name, const QString &second, const QString &className, int depth) const;

    // Persistence. doSave creates this object's element (tag: the run-time
    // class name) under parent with the common attributes and returns it;
    // children are the subclass's to write. doLoad reads them back.
    virtual QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly);
    virtual bool doLoad(QDomElement *element);
    // Copy the common state, identifier included, to / from another model.
    virtual bool doSave(MVCModel *other);
    virtual bool doLoad(MVCModel *other);

    // Text encoding behind the size attributes ("DescriptionSize" ...):
    // UTF-8 bytes compressed with zlib as lower-case hex; *size receives the
    // byte length of the UTF-8 text. getDecoded answers an empty text (and
    // logs a warning) for malformed input or a size that does not match.
    static QString getEncoded(const QString &text, unsigned long *size);
    static QString getDecoded(const QString &encoded, unsigned long size);
    // The same for bytes (pictures): *size receives the byte count; a null
    // array comes back for malformed input.
    static QString getEncodedBytes(const QByteArray &bytes, unsigned long *size);
    static QByteArray getDecodedBytes(const QString &encoded, unsigned long size);
    static constexpr unsigned long maxDecodedSize = 64ul * 1024 * 1024;
    // What one file's encoded texts and pictures may decode to in all: a
    // reader holds a DecodeBudget while it reads, and every decoding on its
    // thread draws from it; once it is spent (or memory runs out) each
    // further decoding answers null and the budget says so, so the reader
    // refuses the file instead of exhausting memory.
    class DecodeBudget
    {
    public:
        DecodeBudget();
        ~DecodeBudget();
        DecodeBudget(const DecodeBudget &) = delete;
        DecodeBudget &operator=(const DecodeBudget &) = delete;
        bool exceeded() const { return over; }
        // The cap of each budget (a whole file's decoded bytes); tests make
        // it small.
        static quint64 cap();
        static void setCap(quint64 bytes);
        static constexpr quint64 defaultCap = 256ull * 1024 * 1024;

    private:
        friend class MVCModel;
        quint64 left;
        bool over = false;
        DecodeBudget *outer;
    };

    // Splits "catalog.schema.name", "schema.name", "name" or
    // "catalog..name"; parts not named are empty. More than three parts
    // leave the rest (dots included) in the name.
    static void getParsedFilter(const QString &filter, QString *catalog, QString *schema, QString *name);

    // Shared pixmaps: the cache takes a pixmap made with new and keeps it
    // (and any pixmap it replaces) until the application ends. Replacing is
    // for a deliberate change of a picture only: icons go through
    // insertPixmapIfMissing, so the cache holds one pixmap per key.
    static void insertPixmapIntoCache(const QString &key, QPixmap *pixmap);
    static QPixmap *getPixmapFromCache(const QString &key);
    // The cached pixmap of key; when the key is missing, make() is called
    // once and its pixmap cached. Every icon is fetched this way.
    static QPixmap *insertPixmapIfMissing(const QString &key, const std::function<QPixmap()> &make);
    // Number of pixmaps the cache keeps (replaced ones included).
    static int getPixmapCacheSize();
    // Deletes every cached pixmap (between test functions; no caller may
    // hold one).
    static void resetPixmapCache();

    // A message box by category ("ERROR", "WARNING", else information);
    // logged only where no user can answer it. Returns the button pressed.
    static int doMessageBox(QWidget *parent, const QString &category, const QString &title, const QString &text);

    // Validation. The rule list belongs to this object (getValidations
    // fills it; the base adds nothing); doInitValidationProperty prepares a
    // new rule: choices "", "Information", "Warning", "Error", value level.
    virtual void getValidations(enumValidationLevels level);
    std::list<PLWProperty *> &getValidationList() { return listValidations; }
    void doClearValidations();
    static void doInitValidationProperty(PLWProperty *property, const QString &level);
    // Checks this object; the base goes on with every child, each with the
    // path extended by PLWObjectPathItem(type, child, class, name, -1).
    virtual void doValidate(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path);
    // Validation of a document whose content is loaded (the container calls
    // it for its loaded documents); the base runs doValidate.
    virtual void doValidateLoaded(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path);

    // Search. doFind(type, text) starts at this object with the path
    // [PLWObjectPathItem(1, this, class, name, -1)] and runs doFindLoaded.
    virtual void doFind(PLWObjectPathItem::enumValueTypes type, const QString &text);
    // Searches this object and every descendant (each with the path extended
    // by PLWObjectPathItem(type, object, class, name, position), position
    // counting the descendants in getModels order).
    virtual void doFindLoaded(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path, const QString &text);
    // The search in this one object: its name, code and comment, each that
    // contains text (case-sensitive) gives signalMessageFind(path, icon, it).
    virtual void doFind(PLWObjectPathItem::enumValueTypes type, PLWObjectPathList path, const QString &text);

    // Presentation.
    virtual QPixmap getIcon() const;
    virtual QWidget *getPropertiesWidget(QWidget *parent);
    virtual QMenu *getContextMenu(QWidget *parent);
    virtual QString getExportDescription(MVCExportHTML *html, bool withChildren);

    // Browser tree. setListViewItem replaces this object's item by a new one
    // under parentItem (none for null); setListView by a top-level one.
    MVCControllerListViewItem *getListViewItem() const;
    virtual void setListViewItem(MVCControllerListViewItem *parentItem);
    virtual void setListView(MVCControllerListView *view);
    MVCControllerListView *getListView() const;
    virtual MVCControllerListViewItem *getListViewItem(MVCControllerListViewItem *parentItem);
    virtual MVCControllerListViewItem *getListViewItem(MVCControllerListView *view);
    virtual QString getListViewItemText() const;

    // Editors: the open editor (null when none) and the widget that editors
    // are created in (this object's, else the nearest ancestor's).
    MVCEditor *getEditor() const;
    virtual void setEditor(MVCEditor *editor);
    QWidget *getEditorParent() const;
    virtual void setEditorParent(QWidget *parent);

public slots:
    // Opens the dialog of getPropertiesWidget; true when accepted.
    virtual bool slotProperties(QWidget *parent = nullptr);
    // Asks the parent to delete this object.
    virtual bool slotDelete();
    // Deletes a child (after closing its editor); false when refused.
    virtual bool slotDelete(MVCModel *child, bool undoable);
    virtual bool slotDelete(MVCModel *child);
    virtual bool slotOpenEditor();
    // Closes the editor: signalDelete(editor), then deletes it. True when
    // no editor is left open.
    virtual bool slotCloseEditor();
    // Clears the validation output, validates this object with the path
    // [PLWObjectPathItem(1, this, class, name, -1)], shows the output.
    virtual bool slotValidate();
    // Follow a path from step index: the object of that step goes on with
    // index + 1; at the end of the path slotGoTo does nothing more and
    // slotGoToView opens the properties of the object reached.
    virtual void slotGoTo(PLWObjectPathList path, unsigned int index);
    virtual void slotGoToView(PLWObjectPathList path, unsigned int index);

    // Messages: each emits its signal on this model, then on every ancestor
    // model in turn, so that whoever listens to a container hears every
    // object below it. Emitting the signal itself reaches only this model's
    // listeners.
    void messageValidate(const PLWObjectPathList &path, const QString &level, const QString &text);
    void messageFind(const PLWObjectPathList &path, const QPixmap &icon, const QString &text);
    void messageGeneral(const QString &category, const QString &text);
    void outputValidateClear();
    void outputValidateShow();

signals:
    void signalMessageValidate(PLWObjectPathList path, const QString &level, const QString &text);
    void signalMessageFind(PLWObjectPathList path, const QPixmap &icon, const QString &text);
    void signalMessageGeneral(const QString &category, const QString &text);
    void signalOutputValidateClear();
    void signalOutputValidateShow();
    void signalCreated(MVCModel *model);
    void signalReconnectEditor();
    void signalDelete(MVCEditor *editor);

protected:
    void childEvent(QChildEvent *event) override;
    // Deletes every model child, last first.
    void deleteChildren();

    QString sqlDialect;
    std::list<PLWProperty *> listValidations;

private:
    friend class MVCControllerListViewItem;
    void collect(MVCModelList &out, const QStringList &names, const QString &second, const QString &className, int depth) const;
    void collectUses(MVCModelList &out, const QStringList &names, const QString &second, const QString &className, int depth) const;
    static bool matches(const MVCModel *m, const QStringList &names, const QString &second, const QString &className);
    void unlinkAll();
    void addReferrer(MVCModel *target);
    void dropReferrer(MVCModel *target);

    // The use links, made with the first one: most objects have none.
    struct Links {
        std::list<MVCModel *> uses;
        std::list<MVCModel *> usedBy;
        // Where each linked object stands in uses and usedBy: adding,
        // finding and removing a link take constant time however many
        // links there are.
        mvcmodel_detail::SmallMap<MVCModel *, std::list<MVCModel *>::iterator> usesAt;
        mvcmodel_detail::SmallMap<MVCModel *, std::list<MVCModel *>::iterator> usedByAt;
        // The objects whose uses or used-by lists hold this one, with the
        // number of such entries: a destroyed object is taken out of all of
        // them, even where a caller recorded only one direction of a link.
        mvcmodel_detail::SmallMap<MVCModel *, int> referrers;
    };
    Links &madeLinks();
    static const std::list<MVCModel *> &noLinks();
    std::unique_ptr<Links> links;

    QList<MVCModel *> childModels;
    QString name;
    QString code;
    QString comment;
    int oid = 0;
    int nextOID = 0;
    QPen pen;
    QPen penFont;
    QBrush brush;
    QFont font;
    int align = 0;
    int textFlag = 0;
    bool createSQLCreate = true;
    bool createSQLDrop = true;
    bool createSQLCreateManual = false;
    bool createSQLDropManual = false;
    QPointer<MVCControllerListViewItem> listViewItem;
    // What few objects have: manual SQL, a top-level view, an open editor,
    // an editor parent; made when first set.
    struct Rare {
        QString createSQLCreateManualText;
        QString createSQLDropManualText;
        QPointer<MVCControllerListView> listView;
        QPointer<MVCEditor> editor;
        QPointer<QWidget> editorParent;
    };
    Rare &madeRare();
    std::unique_ptr<Rare> rare;
};
