#pragma once
// DHandle: the grip of a shape. A handle is a document object owned by its
// shape (its model parent) but not a graphics item: the shape paints it. It
// sits at a point of its own (absolute), follows a leader handle at an
// offset, or is placed by percent of the owner's bounding rectangle. Glue
// pairs a source (a line end) with a sink (a box's connection point).

#include "MVCModel.h"

#include <QCursor>
#include <QPoint>
#include <QRect>

class DObject;
class DDiagram;
class QPainter;

class DHandle : public MVCModel
{
    Q_OBJECT

public:
    enum HandleType {
        Begin = 0,
        End = 1,
        Intermediate = 2,
        SizeVer = 3,
        SizeHor = 4,
        SizeBDiag = 5,
        SizeFDiag = 6,
        SizeAll = 7,
        ConnectPoint = 8
    };
    enum HandleConnectType { NoConnect = 0, GlueSource = 1, GlueSink = 2 };

    // Absolute: the square is centred on point.
    DHandle(DObject *owner, DDiagram *diagram, const QPoint &point, const char *name, HandleType type);
    // Following leader at offset.
    DHandle(DObject *owner, DDiagram *diagram, DHandle *leader, const QPoint &offset, const char *name, HandleType type);
    // By percent of the owner's bounding rectangle.
    DHandle(DObject *owner, DDiagram *diagram, float percentX, float percentY, const char *name, HandleType type);
    ~DHandle() override;

    using MVCModel::doLoad;
    using MVCModel::doSave;
    using MVCModel::getModel;
    using MVCModel::getParent;

    virtual void paint(QPainter *painter, bool keepPen, bool emphasised);
    virtual void paintMove(QPainter *painter);
    virtual void start();
    // Follows the owner after it moved or changed size.
    virtual void step();
    // One drag step of the handle itself.
    virtual void step(const QPoint &delta);
    virtual void stop();
    virtual void moveBy(const QPoint &delta);
    virtual void setPos(const QPoint &point);
    virtual void setHandleType(HandleType type);
    virtual void setLoadedSinkObjectOID(int oid);
    // The owner of the glued partner, or null.
    virtual DObject *getSinkObject() const;
    virtual void setLoadedSinkOID(int oid);
    virtual const DDiagram *getModel() const;
    virtual DObject *getParent() const;
    virtual QCursor getCursor() const;
    virtual HandleType getHandleType() const;
    virtual HandleConnectType getHandleConnectType() const;
    // The centre of the square (truncating integer halves).
    virtual QPoint getPoint() const;
    virtual bool getRelative() const;
    virtual float getPercentX() const;
    virtual float getPercentY() const;
    virtual QPoint getOffset() const;
    virtual int getLoadedSinkObjectOID() const;
    virtual int getLoadedSinkOID() const;
    virtual int getSinkObjectOID() const;
    virtual int getSinkOID() const;
    // Copy the handle state to / from another handle (not the square, not
    // the glue partner; the loaded sink ids from the partner's ids).
    virtual bool doSave(DHandle *target);
    virtual bool doLoad(DHandle *source);

    QPixmap getIcon() const override;

    // The square contains point, edges included.
    bool handleUnderPoint(const QPoint &point) const;
    QRect getRect() const { return rect; }
    DDiagram *getDiagram() const { return diagram; }
    DHandle *getLeader() const { return leader; }
    // The other handle of a glue pair, or null.
    DHandle *getGluedTo() const { return gluedTo; }
    // Pairs this handle with partner (null: unpaired); only this side.
    void setGluedTo(DHandle *partner) { gluedTo = partner; }

    static constexpr int handleSize = 6;

protected:
    QRect rectCalc();
    void paintBegin(QPainter *painter);
    void paintEnd(QPainter *painter);
    void paintIntermediate(QPainter *painter);
    void paintSizer(QPainter *painter);
    void paintConnectPoint(QPainter *painter, bool keepPen, bool emphasised);

private:
    void Init(DObject *owner, DDiagram *diagram, HandleType type);
    QColor glueColor() const;

    DObject *owner = nullptr;
    DDiagram *diagram = nullptr;
    HandleType handleType = Begin;
    HandleConnectType connectType = NoConnect;
    QCursor cursor;
    QRect rect;
    int size = handleSize;
    bool relative = false;
    float percentX = 1.0f;
    float percentY = 1.0f;
    DHandle *leader = nullptr;
    QPoint offset;
    DHandle *gluedTo = nullptr;
    int loadedSinkObjectOID = 0;
    int loadedSinkOID = 0;
};
