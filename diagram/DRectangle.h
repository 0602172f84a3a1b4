#pragma once
// DRectangle: the box of the diagram library, plain or rounded, with four
// corner sizers and connection points (sinks) where line ends are glued.
// Base of the text box, the title block and the physical model's boxes.

#include "DObject.h"

#include <QRectF>

class DRectangle : public DObject
{
    Q_OBJECT

public:
    enum Type { Plain = 0, Rounded = 1 };

    DRectangle(const QPoint &point, DDiagram *diagram, const char *name, Type type);
    ~DRectangle() override;

    using DObject::doLoad;
    using DObject::doSave;
    using DObject::moveBy;

    // Graphics item.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Model base.
    QPixmap getIcon() const override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    bool doLoad(QDomElement *element) override;

    // Shape.
    void doPaint(QPainter *painter) override;
    using DObject::doPaint;
    void doAdjustToText() override;
    void moveBy(const QPoint &delta) override;
    void doPreSave() override;
    void doPostLoad(bool pasted) override;
    void step(const QPoint &delta) override;
    using DObject::step;
    void handleStart(DHandle *handle) override;
    void handleStep(DHandle *handle, const QPoint &delta) override;
    void handleStop(DHandle *handle) override;
    void glue(DHandle *source) override;
    void unglue(DHandle *source, DHandle *sink) override;
    QString getProperties(QDomDocument *doc) override;

    virtual void setGeometry(const QRect &rect);
    virtual void setType(Type type);
    virtual Type getType() const;
    // Copy base state, geometry and sinks to / from another box.
    virtual bool doSave(DRectangle *other);
    virtual bool doLoad(DRectangle *other);

    // The geometry as stored (x, y, width, height).
    QRectF getGeometry() const { return geometry; }
    DHandle *getHandleTopLeft() const { return topLeft; }
    DHandle *getHandleTopRight() const { return topRight; }
    DHandle *getHandleBottomLeft() const { return bottomLeft; }
    DHandle *getHandleBottomRight() const { return bottomRight; }
    // The connection points (connect type 2) in child order.
    QList<DHandle *> getSinks() const;

public slots:
    void slotApplyProperties(QString xml) override;

protected:
    // No fill, and the outline in penStyle.
    void setOutline(Qt::PenStyle penStyle);
    // The class icon kept in the pixmap cache under key (loaded once).
    static void cacheIcon(const QString &key, const QString &resource);
    static QPixmap cachedIcon(const QString &key);
    // Every handle recomputes its place from the geometry.
    void doHandlesFollow();
    void copySinks(const DRectangle *from, DRectangle *to, bool fromSource);

    QRectF geometry;
    Type type = Plain;
    DHandle *topLeft = nullptr;
    DHandle *topRight = nullptr;
    DHandle *bottomLeft = nullptr;
    DHandle *bottomRight = nullptr;
};
