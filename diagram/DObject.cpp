/*
 * Implements the shape base, both a model node and a graphics item, whose handles are its DHandle
 * children. Moving runs start, then step for each delta, then stop, and each handle follows along;
 * step and stop end in doSync, which sends the property-sheet text to connected listeners.
 * getProperties builds that sheet and slotApplyProperties reads it back through setters that
 * ignore equal values and otherwise mark the diagram modified and repaint it. The XML element adds
 * the format, text field, OID counter and the defaults and minimized flags; menus, colour pickers,
 * navigation and a report section complete the shape.
 */
#include "DObject.h"

#include "CmdRemoveObject.h"
#include "DDiagram.h"
#include "DFLog.h"
#include "DEditorLink.h"
#include "DListViewItemObject.h"
#include "DPropObject.h"
#include "DReport.h"
#include "DShapeFormat.h"
#include "MVCControllerListView.h"
#include "MVCXmlReader.h"
#include "MVCXmlWriter.h"
#include "PLWStyleNames.h"

#include <QColorDialog>
#include <QDomDocument>
#include <QGraphicsScene>
#include <QMenu>
#include <QMetaMethod>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QWidget>

// The point is unused here; the text field starts from the diagram's default, and without a
// diagram it keeps its member default.
DObject::DObject(const QPoint &, DDiagram *diagram, const char *name)
    : MVCModel(diagram, name), QGraphicsItem(nullptr), diagram(diagram)
{
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    if (diagram)
        textField = diagram->getTextField();
}

DObject::~DObject()
{
    // Emitted before anything is torn down, so receivers still see a complete shape.
    emit signalDeleting();
    // A scene never owns a shape; the derived classes have left it already.
    leaveScene();
    // The menus kept from the last slotContextMenu, including the More.. submenu handed in there,
    // are freed with the shape.
    delete contextMenu;
    contextMenu = nullptr;
    delete moreMenu;
    moreMenu = nullptr;
    // The handles go while this is still a shape.
    deleteChildren();
}

void DObject::leaveScene()
{
    // Does nothing when the item is in no scene, so a repeated call does nothing.
    if (QGraphicsScene *s = scene())
        s->removeItem(this);
}

// --- painting ---

void DObject::doPaint(QPainter *painter, paintModeTypes mode)
{
    // A null painter draws nothing and leaves paintMode unchanged.
    if (!painter)
        return;
    // Stored before the shape's own doPaint runs, so that override can tell a drag preview from a
    // normal draw.
    paintMode = mode;
    if (mode == PaintMoving) {
        // While moving, the shape is drawn as an unfilled grey dotted outline 2 units wide instead
        // of with its own pen and brush.
        painter->setPen(QPen(QColor(Qt::gray), 2, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
    } else {
        painter->setPen(getPen());
        painter->setBrush(getBrush());
    }
    painter->setFont(getFont());
    doPaint(painter);
    // The highlight frame goes over the finished shape in both modes.
    if (isHighlighted)
        doPaintHighlight(painter);
}

void DObject::doPaintHighlight(QPainter *painter)
{
    // Width 0 gives a cosmetic pen: one pixel wide whatever the scale.
    painter->setPen(QPen(QColor(Qt::green), 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->setFont(getFont());
    const QRect r = boundingRect().toRect();
    // One unit outside the bounds on each side: a bounding rect at (0,0) sized 10 by 10 becomes a
    // QRect with left 0 and right 9, and the frame runs from (-1,-1) to (10,10).
    painter->drawRect(QRect(QPoint(r.left() - 1, r.top() - 1), QPoint(r.right() + 1, r.bottom() + 1)));
}

void DObject::doPaintHandles(QPainter *painter)
{
    // Handles paint in child order, so a later handle covers an earlier one; the hit tests search
    // backwards to match that.
    for (DHandle *h : getHandles())
        h->paint(painter, false, false);
}

// --- hit tests and state ---

bool DObject::objectUnderPoint(const QPoint &point)
{
    const QRectF r = boundingRect();
    // Inclusive on every edge, with QRectF's right and bottom at x + width and y + height: for a
    // rect at (0,0) sized 10 by 10, the point (10,10) counts as inside.
    return point.x() >= r.left() && point.x() <= r.right() && point.y() >= r.top() && point.y() <= r.bottom();
}

QList<DHandle *> DObject::getHandles() const
{
    QList<DHandle *> out;
    // Children that are not handles are skipped; the result keeps child order, which
    // handleUnderPoint walks in reverse.
    for (MVCModel *child : getChildren()) {
        if (DHandle *h = qobject_cast<DHandle *>(child))
            out.append(h);
    }
    return out;
}

DHandle *DObject::handle(int oid)
{
    // The first handle with that OID, or null when none has it.
    for (DHandle *h : getHandles()) {
        if (h->getOID() == oid)
            return h;
    }
    return nullptr;
}

bool DObject::hidden() { return isHidden; }
void DObject::hide(bool on) { isHidden = on; }
bool DObject::connector() { return isConnector; }
bool DObject::moving() { return isMoving; }
void DObject::move(bool on) { isMoving = on; }
void DObject::setHighlightObject(bool on) { isHighlighted = on; }
bool DObject::highlightedObject() { return isHighlighted; }

DHandle *DObject::handleUnderPoint(const QPoint &point, DHandle::HandleConnectType connectType, DHandle::HandleType type)
{
    const QList<DHandle *> handles = getHandles();
    // Searched last to first, so where handles overlap the one painted on top wins; both the
    // connect type and the handle type must match.
    for (auto it = handles.crbegin(); it != handles.crend(); ++it) {
        DHandle *h = *it;
        if (h->getHandleConnectType() == connectType && h->getHandleType() == type && h->handleUnderPoint(point))
            return h;
    }
    return nullptr;
}

DHandle *DObject::handleUnderPoint(const QPoint &point, DHandle::HandleConnectType connectType)
{
    const QList<DHandle *> handles = getHandles();
    for (auto it = handles.crbegin(); it != handles.crend(); ++it) {
        DHandle *h = *it;
        // The same backward search, matching only the connect type.
        if (h->getHandleConnectType() == connectType && h->handleUnderPoint(point))
            return h;
    }
    return nullptr;
}

DHandle *DObject::handleUnderPoint(const QPoint &point)
{
    // Only a selected shape offers handles to this untyped search; the two filtered variants
    // ignore selection.
    if (!isSelected())
        return nullptr;
    const QList<DHandle *> handles = getHandles();
    for (auto it = handles.crbegin(); it != handles.crend(); ++it) {
        if ((*it)->handleUnderPoint(point))
            return *it;
    }
    return nullptr;
}

void DObject::glue(DHandle *) {}
void DObject::unglue(DHandle *, DHandle *) {}

// --- copying and numbering ---

bool DObject::doSave(DObject *other)
{
    if (!other)
        return false;
    // Copies this shape's model state into other, then its text field: doSave writes to other and
    // doLoad reads from it.
    MVCModel::doSave(static_cast<MVCModel *>(other));
    other->setTextField(getTextField());
    return true;
}

bool DObject::doLoad(DObject *other)
{
    if (!other)
        return false;
    MVCModel::doLoad(static_cast<MVCModel *>(other));
    setTextField(other->getTextField());
    return true;
}

void DObject::doPreSave()
{
    // Only a shape without a positive OID is numbered, from its parent's counter; a shape with no
    // parent keeps its OID.
    if (getOID() <= 0) {
        if (MVCModel *p = MVCModel::getParent())
            setOID(p->getNextOID(true));
    }
}

// --- moving ---

void DObject::start(bool withSinks)
{
    // Marks this shape moving and lets each handle record its start.
    move(true);
    for (DHandle *h : getHandles()) {
        h->start();
        // Shapes glued to a handle are started with withSinks false, so only one level is reached
        // and glued shapes that refer back to each other cannot recurse.
        if (withSinks) {
            if (DObject *sinkObject = h->getSinkObject()) {
                sinkObject->move(true);
                sinkObject->start(false);
            }
        }
    }
}

void DObject::step(const QPoint &delta)
{
    // Every handle moves by the same delta, then listeners get the new sheet.
    for (DHandle *h : getHandles())
        h->step(delta);
    doSync();
}

void DObject::stop()
{
    // Clears moving and lets each handle finish before the final sync.
    move(false);
    for (DHandle *h : getHandles())
        h->stop();
    isMoving = false;
    doSync();
}

void DObject::handleStart(DHandle *) {}
void DObject::handleStep(DHandle *, const QPoint &) {}
// A base handle drag changes nothing until it ends, when the sheet is sent again.
void DObject::handleStop(DHandle *) { doSync(); }

// --- attributes ---

void DObject::setTextField(int field)
{
    // An unchanged field causes no repaint; a change repaints the diagram but does not mark it
    // modified.
    if (field == textField)
        return;
    textField = field;
    if (diagram)
        diagram->update();
}

void DObject::setDefaultsLoaded(bool on) { defaultsLoaded = on; }
void DObject::setMinimized(bool on) { minimized = on; }
DDiagram *DObject::getDiagram() { return diagram; }
QRubberBand::Shape DObject::getRubberBandShape() const { return QRubberBand::Rectangle; }
int DObject::getTextField() { return textField; }

QString DObject::getText()
{
    // TextFieldNone and any field outside the known values give an empty text.
    switch (textField) {
    case TextFieldName: return getName();
    case TextFieldDescription: return getComment();
    default: return QString();
    }
}

bool DObject::getDefaultsLoaded() { return defaultsLoaded; }
bool DObject::isMinimized() { return minimized; }
MVCModel *DObject::getProxyUses(const MVCModel *) { return this; }
void DObject::doLoadDefaults() { setDefaultsLoaded(true); }

void DObject::setName(const QString &text)
{
    // The list item shows the converted name, not the raw text; unlike setComment there is no
    // equality test, so each call marks the diagram modified.
    const QString name = MVCXmlWriter::storable(text);
    MVCModel::setName(name);
    if (MVCControllerListViewItem *item = MVCModel::getListViewItem())
        item->setText(0, name);
    if (diagram)
        diagram->setModified(true);
}

void DObject::setComment(const QString &text)
{
    const QString comment = MVCXmlWriter::storable(text);
    // Compared in stored form, so text that converts to the current comment changes nothing.
    if (comment == getComment())
        return;
    MVCModel::setComment(comment);
    if (diagram)
        diagram->setModified(true);
}

void DObject::changed()
{
    // Shared by every generated format setter below.
    if (diagram) {
        diagram->setModified(true);
        diagram->update();
    }
}

// Each generated setter returns early when the getter already gives value, so setFillColor with
// the current colour neither marks the diagram modified nor repaints; otherwise the base stores
// the value and changed() runs.
#define SW_FORMAT_SETTER(Name, Type, Getter)                                                                  \
    void DObject::Name(Type value)                                                                            \
    {                                                                                                         \
        if (Getter() == value)                                                                                \
            return;                                                                                           \
        MVCModel::Name(value);                                                                                \
        changed();                                                                                            \
    }

SW_FORMAT_SETTER(setPen, const QPen &, getPen)
SW_FORMAT_SETTER(setPenFont, const QPen &, getPenFont)
SW_FORMAT_SETTER(setBrush, const QBrush &, getBrush)
SW_FORMAT_SETTER(setFont, const QFont &, getFont)
SW_FORMAT_SETTER(setAlign, int, getAlign)
SW_FORMAT_SETTER(setTextFlag, int, getTextFlag)
SW_FORMAT_SETTER(setLineColor, const QColor &, getLineColor)
SW_FORMAT_SETTER(setFontColor, const QColor &, getFontColor)
SW_FORMAT_SETTER(setFillColor, const QColor &, getFillColor)
#undef SW_FORMAT_SETTER

QWidget *DObject::getPropertiesWidget(QWidget *parent) { return new DPropObject(this, parent); }

void DObject::setListViewItem(MVCControllerListViewItem *parentItem)
{
    // The base replaces the item (deleting the old one) or clears it.
    MVCModel::setListViewItem(parentItem);
}

MVCControllerListViewItem *DObject::getListViewItem(MVCControllerListViewItem *parentItem)
{
    // A new item is created on each call, labelled and given its icon by its constructor.
    return new DListViewItemObject(this, parentItem);
}

// Shapes get no item at the top level of a view; they appear only under a parent item.
MVCControllerListViewItem *DObject::getListViewItem(MVCControllerListView *) { return nullptr; }

QPixmap DObject::getIcon() const { return QPixmap(); }

// --- property sheet ---

QString DObject::getPropertiesText()
{
    // The root must exist and be named properties before getProperties runs, since that method
    // appends to documentElement.
    QDomDocument doc(QStringLiteral("props"));
    doc.setContent(QStringLiteral("<properties></properties>"));
    // Its return value is ignored: the entries land in doc.
    getProperties(&doc);
    // The ordered writer: the same sheet always gives the same text.
    return QString::fromUtf8(MVCXmlWriter::toByteArray(doc.documentElement(), 1));
}

void DObject::doSync()
{
    // The sheet is built only for a listener (the property panel follows
    // one shape; a drag of many would build one per shape and step).
    static const QMetaMethod sync = QMetaMethod::fromSignal(&DObject::signalSync);
    if (isSignalConnected(sync))
        emit signalSync(getPropertiesText());
}

QString DObject::getProperties(QDomDocument *doc)
{
    if (!doc)
        return QString();
    QDomElement root = doc->documentElement();
    // Each entry is a root child named by tag with a type attribute; addOptions lists its choices
    // as option children.
    auto add = [&](const QString &tag, const QString &type) {
        QDomElement e = doc->createElement(tag);
        e.setAttribute(QStringLiteral("type"), type);
        root.appendChild(e);
        return e;
    };
    auto addOptions = [&](QDomElement &e, const QStringList &values) {
        for (const QString &v : values) {
            QDomElement o = doc->createElement(QStringLiteral("option"));
            o.setAttribute(QStringLiteral("value"), v);
            e.appendChild(o);
        }
    };
    const QFont f = getFont();
    QDomElement font = add(QStringLiteral("font"), QStringLiteral("font"));
    font.setAttribute(QStringLiteral("size"), f.pointSize());
    font.setAttribute(QStringLiteral("bold"), DShapeFormat::boldFlag(f));
    // Any style other than normal, oblique included, counts as italic.
    font.setAttribute(QStringLiteral("italic"), f.style() != QFont::StyleNormal ? 1 : 0);
    font.setAttribute(QStringLiteral("underline"), f.underline() ? 1 : 0);
    font.setAttribute(QStringLiteral("striked"), f.strikeOut() ? 1 : 0);
    font.setAttribute(QStringLiteral("family"), f.family());
    // The font colour comes from the font pen, the line colour from the shape pen.
    add(QStringLiteral("fontColor"), QStringLiteral("color")).setAttribute(QStringLiteral("name"), getPenFont().color().name());
    add(QStringLiteral("lineColor"), QStringLiteral("color")).setAttribute(QStringLiteral("name"), getPen().color().name());
    QDomElement line = add(QStringLiteral("lineStyle"), QStringLiteral("line"));
    line.setAttribute(QStringLiteral("value"), QLatin1String(PLWStyleNames::penStyleName(getPen().style())));
    QStringList pens;
    // Qt pen styles 0 to 5, NoPen through DashDotDotLine; the custom dash style is not offered.
    for (int s = 0; s <= 5; ++s)
        pens << QLatin1String(PLWStyleNames::penStyleName(Qt::PenStyle(s)));
    addOptions(line, pens);
    add(QStringLiteral("fillColor"), QStringLiteral("color")).setAttribute(QStringLiteral("name"), getBrush().color().name());
    QDomElement fill = add(QStringLiteral("fillStyle"), QStringLiteral("fill"));
    fill.setAttribute(QStringLiteral("value"), QLatin1String(PLWStyleNames::brushStyleName(getBrush().style())));
    QStringList brushes;
    // Qt brush styles 0 to 14, NoBrush through DiagCrossPattern; the gradient and texture styles
    // are not offered.
    for (int s = 0; s <= 14; ++s)
        brushes << QLatin1String(PLWStyleNames::brushStyleName(Qt::BrushStyle(s)));
    addOptions(fill, brushes);
    add(QStringLiteral("name"), QStringLiteral("text")).setAttribute(QStringLiteral("value"), getName());
    QDomElement comment = add(QStringLiteral("Comment"), QStringLiteral("text"));
    comment.setAttribute(QStringLiteral("multiline"), 1);
    comment.setAttribute(QStringLiteral("value"), getComment());
    // clip is the inverse of FlagDontClip: 1 when the flag is clear.
    add(QStringLiteral("clip"), QStringLiteral("bool"))
        .setAttribute(QStringLiteral("value"), (getTextFlag() & FlagDontClip) ? 0 : 1);
    add(QStringLiteral("wrap"), QStringLiteral("bool"))
        .setAttribute(QStringLiteral("value"), (getTextFlag() & FlagWordWrap) ? 1 : 0);
    const QStringList texts{QStringLiteral("None"), QStringLiteral("Name"), QStringLiteral("Description")};
    QDomElement defaultText = add(QStringLiteral("defaultText"), QStringLiteral("list"));
    // A field outside 0 to 2 writes no value but still lists the three options.
    if (textField >= 0 && textField <= 2)
        defaultText.setAttribute(QStringLiteral("value"), texts.at(textField));
    addOptions(defaultText, texts);
    // Always empty; the sheet is handed back through doc.
    return QString();
}

QDomElement DObject::propertiesRoot(QDomDocument *doc, const QString &text, const QString &caption)
{
    // Through the reader's depth limit: a sheet nested too deep is no sheet.
    MVCXmlReader::Failure failure;
    // A text the reader rejects leaves an empty document, so the null-root warning below covers it
    // too.
    if (!MVCXmlReader::readText(text, doc, &failure))
        *doc = QDomDocument();
    QDomElement root = doc->documentElement();
    if (root.isNull()) {
        MVCModel::doMessageBox(nullptr, QStringLiteral("WARNING"), caption,
                               tr("Invalid XML format.\nCould not find a document element.\n"));
        return QDomElement();
    }
    // Any other root tag also yields a null element, which callers take as nothing to apply.
    if (root.tagName() != QLatin1String("properties")) {
        MVCModel::doMessageBox(nullptr, QStringLiteral("WARNING"), caption, tr("Invalid XML format.\n"));
        return QDomElement();
    }
    return root;
}

void DObject::slotApplyProperties(QString xml)
{
    QDomDocument doc(QStringLiteral("object"));
    // The caption is used only in the warning boxes.
    const QDomElement root = propertiesRoot(&doc, xml, QStringLiteral("DRectangle"));
    if (root.isNull())
        return;
    // Non-element nodes and unknown tags are skipped; entries apply in document order, so a
    // repeated tag ends with its last value.
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement e = n.toElement();
        if (e.isNull())
            continue;
        const QString tag = e.tagName();
        if (tag == QLatin1String("font")) {
            // The same attribute names that getProperties writes for the font entry.
            static const char *const fontNames[6] = {"family", "size", "bold", "italic", "underline", "striked"};
            QFont f = getFont();
            DShapeFormat::readFont(e, fontNames, &f);
            setFont(f);
        } else if (tag == QLatin1String("fontColor") || tag == QLatin1String("lineColor") || tag == QLatin1String("fillColor")) {
            // A colour entry without a name, or with one QColor cannot parse, is skipped without a
            // warning.
            if (!e.hasAttribute(QStringLiteral("name")))
                continue;
            const QColor c(e.attribute(QStringLiteral("name")));
            if (!c.isValid())
                continue;
            if (tag == QLatin1String("fontColor"))
                setFontColor(c);
            else if (tag == QLatin1String("lineColor"))
                setLineColor(c);
            else
                setFillColor(c);
        } else if (tag == QLatin1String("lineStyle")) {
            if (e.hasAttribute(QStringLiteral("value"))) {
                QPen p = getPen();
                p.setStyle(PLWStyleNames::penStyle(e.attribute(QStringLiteral("value"))));
                setPen(p);
            }
        } else if (tag == QLatin1String("fillStyle")) {
            if (e.hasAttribute(QStringLiteral("value"))) {
                QBrush b = getBrush();
                b.setStyle(PLWStyleNames::brushStyle(e.attribute(QStringLiteral("value"))));
                setBrush(b);
            }
        } else if (tag == QLatin1String("name")) {
            // A name entry without a value sets an empty name.
            setName(e.attribute(QStringLiteral("value")));
        } else if (tag == QLatin1String("Comment")) {
            setComment(e.attribute(QStringLiteral("value")));
        } else if (tag == QLatin1String("clip")) {
            bool on = false;
            if (DShapeFormat::readBool(e.attribute(QStringLiteral("value")), &on)) {
                int flags = getTextFlag();
                // Checked means clip, so FlagDontClip is cleared; unchecked sets it.
                flags = on ? (flags & ~FlagDontClip) : (flags | FlagDontClip);
                setTextFlag(flags);
            }
        } else if (tag == QLatin1String("wrap")) {
            bool on = false;
            if (DShapeFormat::readBool(e.attribute(QStringLiteral("value")), &on)) {
                int flags = getTextFlag();
                // Word wrap and single line are kept exclusive: wrap off on flags holding
                // FlagWordWrap sets FlagSingleLine and clears FlagWordWrap.
                flags = on ? ((flags | FlagWordWrap) & ~FlagSingleLine) : ((flags | FlagSingleLine) & ~FlagWordWrap);
                setTextFlag(flags);
            }
        } else if (tag == QLatin1String("defaultText")) {
            // A value other than the three names leaves the text field as it was.
            const QString v = e.attribute(QStringLiteral("value"));
            if (v == QLatin1String("None"))
                setTextField(TextFieldNone);
            else if (v == QLatin1String("Name"))
                setTextField(TextFieldName);
            else if (v == QLatin1String("Description"))
                setTextField(TextFieldDescription);
        }
    }
    // Marked modified and repainted even when no entry changed anything.
    if (diagram) {
        diagram->setModified(true);
        diagram->update();
    }
}

// --- XML element ---

QDomElement DObject::doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly)
{
    // The base builds the element; a null one is passed on without the shape's attributes.
    QDomElement e = MVCModel::doSave(doc, parent, selectedOnly);
    if (e.isNull())
        return e;
    // Stores the shape's OID counter, which doLoad restores with setNextOID.
    e.setAttribute(QStringLiteral("NextOID"), getNextOIDCounter());
    DShapeFormat::writeFormat(&e, this);
    e.setAttribute(QStringLiteral("TextField"), textField);
    // Written either way: an absent flag reads as set (files of old).
    e.setAttribute(QStringLiteral("DefaultsLoaded"), defaultsLoaded ? 1 : 0);
    // Written only when set; doLoad reads an absent attribute as not minimized.
    if (minimized)
        e.setAttribute(QStringLiteral("Minimized"), 1);
    return e;
}

bool DObject::doLoad(QDomElement *element)
{
    // The base's result is returned even when the rest of the element is applied.
    const bool ok = MVCModel::doLoad(element);
    if (!element || element->isNull())
        return ok;
    DShapeFormat::readFormat(*element, this);
    // The stored value goes through docframe::enumValue with bounds 0 and 3 and the current field
    // as fallback.
    if (element->hasAttribute(QStringLiteral("TextField")))
        setTextField(docframe::enumValue(element->attribute(QStringLiteral("TextField")), 0, 3, textField,
                                         QStringLiteral("TextField")));
    // An element without an OID is numbered from the diagram; without a diagram the base's value
    // stands.
    if (!element->hasAttribute(QStringLiteral("OID")) && diagram)
        setOID(diagram->getNextOID(true));
    if (element->hasAttribute(QStringLiteral("NextOID")))
        setNextOID(element->attribute(QStringLiteral("NextOID")).toInt());
    const QString loaded = element->attribute(QStringLiteral("DefaultsLoaded"));
    // Absent reads as true; a present value is true only when it parses to a nonzero integer, so
    // "1" keeps the shape as stored, while "0" or "abc" makes doLoadDefaults run.
    defaultsLoaded = loaded.isEmpty() ? true : loaded.toInt() != 0;
    // Never from a paint: a shape stored without its defaults gets them here.
    if (!defaultsLoaded)
        doLoadDefaults();
    const QString mini = element->attribute(QStringLiteral("Minimized"));
    minimized = mini.isEmpty() ? false : mini.toInt() != 0;
    return ok;
}

// --- menus, dialogs, navigation ---

QMenu *DObject::getContextMenu(QWidget *parent)
{
    // Starts from the model's menu or, when that gives none, an empty one owned by parent.
    QMenu *menu = MVCModel::getContextMenu(parent);
    if (!menu)
        menu = new QMenu(parent);
    menu->addSeparator();
    // The colour dialog needs the editor canvas as its parent, so without an open editor the
    // colour items are disabled.
    const bool canPick = diagram && diagram->getEditorCanvas();
    menu->addAction(tr("&Line Color..."), this, &DObject::slotLineColor)->setEnabled(canPick);
    menu->addAction(tr("&Font Color..."), this, &DObject::slotFontColor)->setEnabled(canPick);
    menu->addAction(tr("F&ill Color..."), this, &DObject::slotFillColor)->setEnabled(canPick);
    menu->addSeparator();
    // Exactly one of Minimize and Restore is enabled at a time.
    menu->addAction(tr("Minimize"), this, &DObject::slotMinimize)->setEnabled(!minimized);
    menu->addAction(tr("Restore"), this, &DObject::slotRestore)->setEnabled(minimized);
    return menu;
}

void DObject::slotContextMenu(const QPoint &globalPos, QMenu *more)
{
    // The previous menus are freed first: the menu pops up without blocking, so it must outlive
    // this call and is kept in contextMenu until the next call or the destructor.
    delete contextMenu;
    contextMenu = nullptr;
    delete moreMenu;
    moreMenu = nullptr;
    contextMenu = getContextMenu(nullptr);
    // The shape takes over more and deletes it later, even when no menu is built.
    moreMenu = more;
    if (!contextMenu)
        return;
    if (more) {
        contextMenu->addSeparator();
        contextMenu->addAction(tr("More.."))->setMenu(more);
    }
    contextMenu->popup(globalPos);
}

namespace {
// The colour the user picks over the open editor's canvas; invalid when no
// editor is open or the dialog is cancelled.
QColor pickColor(DDiagram *diagram, const QColor &current)
{
    QWidget *canvas = diagram ? diagram->getEditorCanvas() : nullptr;
    if (!canvas)
        return QColor();
    return QColorDialog::getColor(current, canvas);
}
} // namespace

void DObject::slotLineColor()
{
    const QColor c = pickColor(diagram, getLineColor());
    if (c.isValid())
        setLineColor(c);
}

void DObject::slotFontColor()
{
    const QColor c = pickColor(diagram, getFontColor());
    if (c.isValid())
        setFontColor(c);
}

void DObject::slotFillColor()
{
    const QColor c = pickColor(diagram, getFillColor());
    if (c.isValid())
        setFillColor(c);
}

void DObject::slotMinimize() { showMinimized(true); }
void DObject::slotRestore() { showMinimized(false); }

void DObject::showMinimized(bool on)
{
    // The flag is set before doAdjustToText so the shape resizes for its new state; the canvas
    // repaint needs an open editor, the modified mark does not.
    minimized = on;
    doAdjustToText();
    if (diagram) {
        if (QWidget *canvas = diagram->getEditorCanvas())
            canvas->update();
        diagram->setModified(true);
    }
}

void DObject::slotApplyPropertiesRecorded(QString xml)
{
    // Held by QPointer across the apply, which may show warning boxes; if the diagram is gone
    // afterwards the step is deleted instead of ended, and with no diagram at the start none is
    // begun.
    QPointer<DDiagram> owner = diagram;
    // The whole sheet is applied between beginChange and endChange as one change named after the
    // shape.
    CmdChangeObjects *step = owner ? owner->beginChange({this}, QStringLiteral("properties of ") + getName()) : nullptr;
    slotApplyProperties(xml);
    if (owner)
        owner->endChange(step);
    else
        delete step;
}

bool DObject::slotProperties(QWidget *parent)
{
    // Always reports success; the widget comes from the virtual getPropertiesWidget, so each shape
    // type shows its own panel.
    DPropObject::showDialog(this, getPropertiesWidget(parent), parent, true);
    return true;
}

// The path and index arguments are unused; only the editor link is asked to show the shape.
void DObject::slotGoTo(PLWObjectPathList, unsigned int)
{
    if (diagram && diagram->getEditorLink())
        diagram->getEditorLink()->gotoObject(this, true);
}

void DObject::slotGoToView(PLWObjectPathList, unsigned int)
{
    if (diagram && diagram->getEditorLink()) {
        diagram->getEditorLink()->gotoObject(this, true);
        // Properties open only when the editor link exists.
        slotProperties(nullptr);
    }
}

// --- report ---

void DObject::doPrint(DReport *report)
{
    if (!report)
        return;
    // Only the heading is bold; the report's font is restored before the comment.
    const QFont kept = report->getFont();
    QFont bold = kept;
    bold.setWeight(QFont::Bold);
    report->setFont(bold);
    report->PrintLine(QString(), true, false);
    // A shape with an empty name is printed as unknown.
    report->PrintLine(getName().isEmpty() ? QStringLiteral("unknown") : getName(), true, false);
    report->setFont(kept);
    // The comment section is left out when the comment is empty; otherwise it is printed trimmed.
    if (getComment().isEmpty())
        return;
    report->PrintLine(QString(), true, false);
    report->PrintLine(tr("Comment:"), true, false);
    report->PrintLine(QString(), true, false);
    report->PrintLine(getComment().trimmed(), true, true);
}
