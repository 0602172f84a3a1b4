#pragma once
// DImage: a box that shows a picture inside its rectangle, at its natural
// size ("Normal"), repeated ("Tiled") or stretched to the box ("Scaled").
// The picture is stored in the diagram file as PNG.

#include "DRectangle.h"

#include <QPixmap>

class DImage : public DRectangle
{
    Q_OBJECT

public:
    DImage(const QPoint &point, DDiagram *diagram, const char *name);
    ~DImage() override;

    using DRectangle::doLoad;
    using DRectangle::doSave;

    // The placement names, indexed by the placement.
    static const QStringList &placementNames();

    virtual void setImage(const QPixmap &pixmap);
    virtual void setPlacementType(int placement);
    virtual QPixmap getImage();
    virtual int getPlacementType();

    QPixmap getScaledImage() const { return scaledPicture; }

    QPixmap getIcon() const override;
    QWidget *getPropertiesWidget(QWidget *parent) override;
    QDomElement doSave(QDomDocument *doc, QDomElement *parent, bool selectedOnly) override;
    // False when the element holds no picture (the picture is then kept).
    bool doLoad(QDomElement *element) override;
    void doPaint(QPainter *painter) override;
    using DRectangle::doPaint;
    void handleStep(DHandle *handle, const QPoint &delta) override;
    void setGeometry(const QRect &rect) override;
    QString getProperties(QDomDocument *doc) override;

    // The largest scaled picture kept, in pixels; a bigger box shows none.
    static constexpr qint64 maxScaledPixels = qint64(1) << 26;

private:
    void rescale();

    QPixmap picture;
    QPixmap scaledPicture;
    int placement = 2;
};
