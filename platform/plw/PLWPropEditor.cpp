/*
 * Shows an XML property sheet as a tree with one editor widget per value. The sheet is a
 * <properties> element whose children each describe one property by tag, type attribute and value
 * attributes. A sheet arrives through slotSetProperties or the followed object's signalSync.
 * showSheet then either refreshes the existing rows, when the sheet has the same shape, or
 * rebuilds them. An edit runs commit, which stores the widgets into the DOM, sends a one-property
 * sheet to the followed object's apply slot and emits signalApplied. While that call runs,
 * incoming syncs and clears are held back and replayed afterwards through the event queue.
 */
#include "PLWPropEditor.h"

#include "BoundedRead.h"

#include "PLWBrushStyleComboBox.h"
#include "PLWColorComboBox.h"
#include "PLWFamilyBox.h"
#include "PLWPenStyleComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>
#include <functional>

namespace {

const QString typeAttr = QStringLiteral("type");
const QString valueAttr = QStringLiteral("value");

// Collects the value attribute of each <option> child in document order; an element without
// options gives an empty list.
QStringList optionsOf(const QDomElement &e)
{
    QStringList out;
    for (QDomElement o = e.firstChildElement(QStringLiteral("option")); !o.isNull();
         o = o.nextSiblingElement(QStringLiteral("option")))
        out << o.attribute(valueAttr);
    return out;
}

bool isOn(const QString &text)
{
    const QString t = text.trimmed().toLower();
    // Case and surrounding blanks are ignored. "True" and " 1 " are on; "false", "", "0" and "yes"
    // are off, since "yes" converts to 0.
    return t == QLatin1String("true") || (!t.isEmpty() && t != QLatin1String("false") && t.toInt() != 0);
}

// A multi-line text editor that reports when the user leaves it.
class FocusWatch : public QObject
{
public:
    FocusWatch(QObject *parent, std::function<void()> left) : QObject(parent), m_left(std::move(left)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_left();
        // The base filter returns false, so the editor still gets its own focus-out event.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_left;
};

} // namespace

// One row of the tree per property. QDomElement is a shared handle, so element points into
// m_sheet, and store writes straight into the sheet that getText returns.
struct PLWPropEditor::Entry
{
    QDomElement element;
    QString type;
    QTreeWidgetItem *item = nullptr;
    // The editors by name ("" for an entry of one editor).
    QList<QPair<QString, QWidget *>> parts;
    std::function<void()> load;  // element -> editors
    std::function<void()> store; // editors -> element
    // Finds an editor by part name; the empty name gives the editor of a one-editor entry. Returns
    // null when no part matches.
    QWidget *part(const QString &name) const
    {
        for (const auto &p : parts)
            if (p.first == name)
                return p.second;
        return nullptr;
    }
};

PLWPropEditor::PLWPropEditor(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(this);
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Property"), tr("Value")});
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(false);
    // Nothing is selectable; all editing happens in the widgets set into column 1.
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(true);
    layout->addWidget(m_tree);
}

PLWPropEditor::~PLWPropEditor()
{
    // Disconnects first so the followed object cannot call into an editor being destroyed.
    // m_clearing makes commits from editors that lose focus while being deleted return at once.
    unfollow();
    m_clearing = true;
    m_tree->clear();
    qDeleteAll(m_entries);
    m_entries.clear();
}

QString PLWPropEditor::getText() const
{
    // An editor that never got a sheet returns an empty string. Otherwise the DOM, including every
    // stored edit, is written with an indent of 1.
    return m_entries.empty() && m_sheet.documentElement().isNull() ? QString() : m_sheet.toString(1);
}

QStringList PLWPropEditor::getNames() const
{
    QStringList names;
    for (const Entry *e : m_entries)
        names << e->element.tagName();
    return names;
}

QWidget *PLWPropEditor::getEditor(const QString &name) const
{
    // A name is "tag" or "tag/part", matching the names addPart gives. "font/size" finds the size
    // spin box of the first entry tagged font, and "title" finds the single editor of an entry
    // tagged title. An unknown tag or part gives null.
    const int slash = name.indexOf(QLatin1Char('/'));
    const QString tag = slash < 0 ? name : name.left(slash);
    const QString part = slash < 0 ? QString() : name.mid(slash + 1);
    for (const Entry *e : m_entries) {
        if (e->element.tagName() == tag)
            return e->part(part);
    }
    return nullptr;
}

// --- following the object ---

void PLWPropEditor::follow(QObject *object)
{
    // Following the same object again keeps the connections already made.
    if (object == m_object)
        return;
    unfollow();
    m_object = object;
    if (!object)
        return;
    const QMetaObject *meta = object->metaObject();
    // The signals are looked up by signature, so any QObject can be followed. An object without
    // signalSync or signalDeleting is still dropped when it is destroyed.
    const int sync = meta->indexOfSignal("signalSync(QString)");
    if (sync >= 0)
        m_syncConnection = connect(object, meta->method(sync), this,
                                   metaObject()->method(metaObject()->indexOfSlot("slotSync(QString)")));
    const int deleting = meta->indexOfSignal("signalDeleting()");
    if (deleting >= 0)
        m_deletingConnection = connect(object, meta->method(deleting), this,
                                       metaObject()->method(metaObject()->indexOfSlot("slotObjectDeleting()")));
    m_destroyedConnection = connect(object, &QObject::destroyed, this, &PLWPropEditor::slotObjectDeleting);
}

void PLWPropEditor::unfollow()
{
    disconnect(m_syncConnection);
    disconnect(m_deletingConnection);
    disconnect(m_destroyedConnection);
    m_object = nullptr;
}

void PLWPropEditor::slotSetProperties(QString text, QObject *object)
{
    follow(object);
    showSheet(text);
}

void PLWPropEditor::slotSync(QString text)
{
    if (m_applying) {
        // The object answers an edit while the editor that sent it is busy:
        // show the new sheet once the edit is through.
        m_pendingSync = text;
        m_hasPendingSync = true;
        return;
    }
    showSheet(text);
}

void PLWPropEditor::slotObjectDeleting()
{
    // Forgets the object before clearing, so a later commit has no target.
    unfollow();
    slotClear();
}

void PLWPropEditor::doClear(bool)
{
    unfollow();
    slotClear();
}

void PLWPropEditor::slotClear()
{
    if (m_applying) {
        // Not while an editor is in its own signal: clear when it returns.
        m_pendingSync.clear();
        // The empty pending text makes the replay in commit clear the panel, because showSheet
        // clears on empty text.
        m_hasPendingSync = true;
        return;
    }
    // Editors that lose the focus while they go send nothing.
    m_clearing = true;
    m_tree->clear();
    qDeleteAll(m_entries);
    m_entries.clear();
    m_clearing = false;
    // The empty document, together with no entries, makes getText return an empty string again.
    m_sheet = QDomDocument();
}

// --- showing a sheet ---

void PLWPropEditor::showSheet(const QString &text)
{
    QDomDocument doc;
    const QByteArray bytes = text.toUtf8();
    // Empty text, text that BoundedRead::xmlDepthWithin refuses, text that does not parse, and a
    // root other than <properties> all clear the panel.
    if (text.isEmpty() || !BoundedRead::xmlDepthWithin(bytes, nullptr) || !doc.setContent(bytes)
        || doc.documentElement().tagName() != QLatin1String("properties")) {
        slotClear();
        return;
    }
    // With the same tags, types, options and multiline flags in the same order, the rows and
    // widgets are kept and only re-pointed at the new elements, so the editor being typed in keeps
    // its focus.
    if (sameShape(doc)) {
        m_sheet = doc;
        int i = 0;
        for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            m_entries[size_t(i++)]->element = e;
        refreshValues();
        return;
    }
    slotClear();
    m_sheet = doc;
    build();
}

bool PLWPropEditor::sameShape(const QDomDocument &doc) const
{
    // Walks the new children alongside the entries. A sheet with more children fails inside the
    // loop; one with fewer fails the final count check. An empty sheet never counts as the same
    // shape, so it always rebuilds.
    size_t i = 0;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++i) {
        if (i >= m_entries.size())
            return false;
        const Entry *entry = m_entries[i];
        if (entry->element.tagName() != e.tagName() || entry->type != e.attribute(typeAttr)
            || optionsOf(entry->element) != optionsOf(e)
            || entry->element.attribute(QStringLiteral("multiline")) != e.attribute(QStringLiteral("multiline")))
            return false;
    }
    return i == m_entries.size() && i > 0;
}

void PLWPropEditor::build()
{
    for (QDomElement e = m_sheet.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        addEntry(e);
    refreshValues();
}

void PLWPropEditor::refreshValues()
{
    for (Entry *e : m_entries) {
        bool typing = false;
        for (const auto &p : e->parts) {
            // The editor the user is typing in keeps what it shows.
            if (p.second->hasFocus() && (qobject_cast<QLineEdit *>(p.second) || qobject_cast<QPlainTextEdit *>(p.second)))
                typing = true;
        }
        // The skipped entry keeps the user's unfinished text, while its element already holds the
        // new sheet's value.
        if (typing)
            continue;
        // Signals are blocked while load sets the widgets, so showing values does not send them
        // back through commit.
        std::vector<QSignalBlocker> blockers;
        blockers.reserve(size_t(e->parts.size()));
        for (const auto &p : e->parts)
            blockers.emplace_back(p.second);
        e->load();
    }
}

void PLWPropEditor::addPart(Entry *entry, QTreeWidgetItem *parent, const QString &name, QWidget *editor)
{
    editor->setObjectName(name.isEmpty() ? entry->element.tagName() : entry->element.tagName() + QLatin1Char('/') + name);
    QTreeWidgetItem *row = parent;
    // A named part gets its own child row under the entry; an unnamed one sits in the entry's own
    // row.
    if (!name.isEmpty())
        row = new QTreeWidgetItem(parent, {name});
    m_tree->setItemWidget(row, 1, editor);
    entry->parts.append({name, editor});
}

void PLWPropEditor::addEntry(QDomElement element)
{
    auto *entry = new Entry;
    entry->element = element;
    entry->type = element.attribute(typeAttr);
    entry->item = new QTreeWidgetItem(m_tree, {element.tagName()});
    // Each editor commits by its entry's position. This holds because entries are only appended
    // here and removed all together, and a same-shape sheet keeps the order.
    const int index = int(m_entries.size());
    m_entries.push_back(entry);
    auto send = [this, index] { commit(index); };
    const QString &type = entry->type;

    if (type == QLatin1String("font")) {
        auto *family = new PLWFamilyBox(m_tree);
        auto *size = new QSpinBox(m_tree);
        size->setRange(1, 999);
        // With keyboard tracking off, valueChanged comes when typing is finished or the arrows are
        // used, not on each key.
        size->setKeyboardTracking(false);
        addPart(entry, entry->item, QStringLiteral("family"), family);
        addPart(entry, entry->item, QStringLiteral("size"), size);
        connect(family, &QFontComboBox::currentFontChanged, this, send);
        connect(size, &QSpinBox::valueChanged, this, send);
        // The array is static, so the load and store lambdas can use it without capturing it.
        static const char *const flags[] = {"bold", "italic", "underline", "striked"};
        for (const char *flag : flags) {
            auto *box = new QCheckBox(m_tree);
            addPart(entry, entry->item, QLatin1String(flag), box);
            connect(box, &QCheckBox::toggled, this, send);
        }
        entry->load = [entry, family, size] {
            const QDomElement &e = entry->element;
            family->setFamily(e.attribute(QStringLiteral("family")));
            size->setValue(e.attribute(QStringLiteral("size")).toInt());
            for (const char *flag : flags)
                static_cast<QCheckBox *>(entry->part(QLatin1String(flag)))->setChecked(isOn(e.attribute(QLatin1String(flag))));
            // The parent row's value column shows a summary such as "Sans, 10"; the flags appear
            // only in the child rows.
            entry->item->setText(1, QStringLiteral("%1, %2").arg(e.attribute(QStringLiteral("family")), e.attribute(QStringLiteral("size"))));
        };
        entry->store = [entry, family, size] {
            QDomElement &e = entry->element;
            e.setAttribute(QStringLiteral("family"), family->family());
            e.setAttribute(QStringLiteral("size"), size->value());
            // Flags are written as 1 or 0, which isOn reads back as off and on.
            for (const char *flag : flags)
                e.setAttribute(QLatin1String(flag), static_cast<QCheckBox *>(entry->part(QLatin1String(flag)))->isChecked() ? 1 : 0);
        };
        entry->item->setExpanded(false);
    } else if (type == QLatin1String("color")) {
        auto *box = new PLWColorComboBox(m_tree, true);
        addPart(entry, entry->item, QString(), box);
        connect(box, qOverload<const QColor &>(&PLWColorComboBox::activated), this, send);
        entry->load = [entry, box] { box->setColor(QColor(entry->element.attribute(QStringLiteral("name")))); };
        // The colour is stored by name in #rrggbb form, for example "#ff0000".
        entry->store = [entry, box] { entry->element.setAttribute(QStringLiteral("name"), box->getColor().name()); };
    } else if (type == QLatin1String("line")) {
        auto *box = new PLWPenStyleComboBox(m_tree, true);
        addPart(entry, entry->item, QString(), box);
        connect(box, qOverload<int>(&QComboBox::activated), this, send);
        entry->load = [entry, box] { box->setPenStyle(PLWPenStyleComboBox::getPenStyle(entry->element.attribute(valueAttr))); };
        // Stored as the text that getPenStyle returns for the style, and read back by the other
        // getPenStyle overload.
        entry->store = [entry, box] {
            entry->element.setAttribute(valueAttr, QLatin1String(PLWPenStyleComboBox::getPenStyle(box->getCurrentPenStyle())));
        };
    } else if (type == QLatin1String("fill")) {
        auto *box = new PLWBrushStyleComboBox(m_tree, true);
        addPart(entry, entry->item, QString(), box);
        connect(box, qOverload<int>(&QComboBox::activated), this, send);
        entry->load = [entry, box] {
            box->setBrushStyle(PLWBrushStyleComboBox::getBrushStyle(entry->element.attribute(valueAttr)));
        };
        entry->store = [entry, box] {
            entry->element.setAttribute(valueAttr, QLatin1String(PLWBrushStyleComboBox::getBrushStyle(box->getCurrentBrushStyle())));
        };
    } else if (type == QLatin1String("text") && element.attribute(QStringLiteral("multiline")) == QLatin1String("1")) {
        auto *edit = new QPlainTextEdit(m_tree);
        // Tab moves to the next widget instead of typing a tab, so pressing Tab also triggers the
        // focus-out commit.
        edit->setTabChangesFocus(true);
        // Four lines of text plus 10 px; at a 15 px line spacing the box is 70 px high.
        edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 4 + 10);
        // The watcher is a child of the edit and goes with it. It commits each time the edit loses
        // focus, and commit sends nothing if the text is unchanged.
        edit->installEventFilter(new FocusWatch(edit, send));
        addPart(entry, entry->item, QString(), edit);
        entry->load = [entry, edit] { edit->setPlainText(entry->element.attribute(valueAttr)); };
        entry->store = [entry, edit] { entry->element.setAttribute(valueAttr, edit->toPlainText()); };
    } else if (type == QLatin1String("text")) {
        auto *edit = new QLineEdit(m_tree);
        addPart(entry, entry->item, QString(), edit);
        connect(edit, &QLineEdit::editingFinished, this, send);
        entry->load = [entry, edit] { edit->setText(entry->element.attribute(valueAttr)); };
        entry->store = [entry, edit] { entry->element.setAttribute(valueAttr, edit->text()); };
    } else if (type == QLatin1String("bool")) {
        auto *box = new QCheckBox(m_tree);
        addPart(entry, entry->item, QString(), box);
        connect(box, &QCheckBox::toggled, this, send);
        entry->load = [entry, box] { box->setChecked(isOn(entry->element.attribute(valueAttr))); };
        // Written as a number, read back as a word.
        entry->store = [entry, box] {
            entry->element.setAttribute(valueAttr, box->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
        };
    } else if (type == QLatin1String("list")) {
        auto *box = new QComboBox(m_tree);
        box->addItems(optionsOf(element));
        addPart(entry, entry->item, QString(), box);
        connect(box, qOverload<int>(&QComboBox::activated), this, send);
        // A value that is not among the options gives index -1, so the box shows no choice.
        entry->load = [entry, box] { box->setCurrentIndex(box->findText(entry->element.attribute(valueAttr))); };
        entry->store = [entry, box] {
            // With no choice the stored value stays as it was, so commit sees no change and sends
            // nothing.
            if (box->currentIndex() >= 0)
                entry->element.setAttribute(valueAttr, box->currentText());
        };
    } else if (type == QLatin1String("rectangle")) {
        static const char *const sides[] = {"x", "y", "width", "height"};
        for (const char *side : sides) {
            auto *spin = new QDoubleSpinBox(m_tree);
            // Values are shown with two decimals, so a stored "12.345" appears as 12.35 and is
            // written back as "12.35" once the rectangle is committed.
            spin->setRange(-1e7, 1e7);
            spin->setDecimals(2);
            spin->setKeyboardTracking(false);
            addPart(entry, entry->item, QLatin1String(side), spin);
            connect(spin, &QDoubleSpinBox::valueChanged, this, send);
        }
        entry->load = [entry] {
            QStringList shown;
            for (const char *side : sides) {
                const QString v = entry->element.attribute(QLatin1String(side));
                static_cast<QDoubleSpinBox *>(entry->part(QLatin1String(side)))->setValue(v.toDouble());
                shown << v;
            }
            // Column 1 shows the stored texts, not the rounded spin values, for example "0, 0,
            // 100.5, 40".
            entry->item->setText(1, shown.join(QStringLiteral(", ")));
        };
        entry->store = [entry] {
            for (const char *side : sides)
                entry->element.setAttribute(QLatin1String(side),
                                            QString::number(static_cast<QDoubleSpinBox *>(entry->part(QLatin1String(side)))->value()));
        };
    } else if (type == QLatin1String("int")) {
        auto *spin = new QSpinBox(m_tree);
        // Covers the full int range; a missing or non-numeric value loads as 0, because toInt
        // gives 0 when it fails.
        spin->setRange(INT_MIN, INT_MAX);
        spin->setKeyboardTracking(false);
        addPart(entry, entry->item, QString(), spin);
        connect(spin, &QSpinBox::valueChanged, this, send);
        entry->load = [entry, spin] { spin->setValue(entry->element.attribute(valueAttr).toInt()); };
        entry->store = [entry, spin] { entry->element.setAttribute(valueAttr, spin->value()); };
    } else {
        // A kind the panel has no editor for is shown, not edited.
        auto *label = new QLabel(m_tree);
        addPart(entry, entry->item, QString(), label);
        entry->load = [entry, label] { label->setText(entry->element.attribute(valueAttr)); };
        // Storing nothing makes commit find no change, so a label never sends anything.
        entry->store = [] {};
    }
}

// --- sending an edit back ---

void PLWPropEditor::commit(int index)
{
    // m_clearing drops calls from editors being deleted, and m_applying drops calls while the
    // object is still handling an earlier apply. The index check guards against entries that are
    // gone.
    if (m_clearing || m_applying || index < 0 || size_t(index) >= m_entries.size())
        return;
    Entry *entry = m_entries[size_t(index)];
    QDomDocument one;
    one.setContent(QStringLiteral("<properties></properties>"));
    // The copy is taken before store because store changes the element in place.
    const QDomElement before = entry->element.cloneNode(true).toElement();
    entry->store();
    // Leaving an editor without a change sends nothing.
    if (before.attributes().count() == entry->element.attributes().count()) {
        bool same = true;
        const QDomNamedNodeMap attrs = before.attributes();
        for (int i = 0; i < attrs.count() && same; ++i) {
            const QDomAttr a = attrs.item(i).toAttr();
            same = entry->element.attribute(a.name()) == a.value();
        }
        if (same)
            return;
    }
    // The sent sheet has the same form as a full one, holding only this property: <properties><tag
    // type=... /></properties>.
    one.documentElement().appendChild(one.importNode(entry->element, true));
    const QString text = one.toString(1);
    if (entry->type == QLatin1String("font") || entry->type == QLatin1String("rectangle"))
        entry->load(); // the summary line
    // A QPointer, so a target deleted by its own apply slot is seen as null afterwards.
    QPointer<QObject> target = m_object;
    m_applying = true;
    // Resetting here means only syncs and clears that arrive during this call are replayed.
    m_hasPendingSync = false;
    // A target that records its changes (an undo step) offers its own
    // form of the apply.
    if (target) {
        const bool recorded = target->metaObject()->indexOfMethod("slotApplyPropertiesRecorded(QString)") >= 0;
        // Called directly, so the target finishes before m_applying is lowered. For a target with
        // neither slot, invokeMethod returns false and nothing is applied.
        QMetaObject::invokeMethod(target, recorded ? "slotApplyPropertiesRecorded" : "slotApplyProperties",
                                  Qt::DirectConnection, Q_ARG(QString, text));
    }
    m_applying = false;
    // Emitted even without a target, so listeners see every change the user made.
    emit signalApplied(text);
    if (m_hasPendingSync) {
        m_hasPendingSync = false;
        const QString pending = m_pendingSync;
        m_pendingSync.clear();
        // Rows may be rebuilt: not while the sending editor is in its signal.
        QMetaObject::invokeMethod(this, [this, pending, target] {
            if (target && target == m_object)
                showSheet(pending);
            else if (!m_object)
                slotClear();
        }, Qt::QueuedConnection);
    }
}
