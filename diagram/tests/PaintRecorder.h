/*
 * Records what a QPainter draws on a fixed 2000 by 2000 device at 96 dpi, so tests can compare
 * geometry and text instead of pixels. The private engine appends each line, polygon, ellipse and
 * text item to the owner's public lists as the painter hands them over. Each polygon also keeps
 * whether it came as a polyline and the brush style in force when it was drawn, which the engine
 * follows through state updates. Pixmaps are dropped. clear empties the lists between two paints
 * on one recorder.
 */
#pragma once
// A paint device that records what a painter draws on it: lines,
// polylines and polygons (with the brush they were filled with), ellipses
// and texts, in device coordinates.

#include <QBrush>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QTextItem>

namespace fixtures {

class PaintRecorder : public QPaintDevice
{
public:
    struct Polygon {
        QPolygonF points;
        bool polyline = false;
        Qt::BrushStyle brush = Qt::NoBrush;
    };
    struct Text {
        QPointF at;
        QString text;
    };

    QList<QLineF> lines;
    QList<Polygon> polygons;
    QList<QRectF> ellipses;
    QList<Text> texts;

    PaintRecorder() : engine(this) {}
    // paintEngine is const, but QPainter needs a mutable engine, and the engine lives inside the
    // recorder; hence the cast.
    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&engine); }

    void clear()
    {
        lines.clear();
        polygons.clear();
        ellipses.clear();
        texts.clear();
    }
    QList<QPolygonF> polylines() const
    {
        QList<QPolygonF> out;
        for (const Polygon &p : polygons)
            if (p.polyline)
                out.append(p.points);
        return out;
    }
    QList<Polygon> filled() const
    {
        QList<Polygon> out;
        for (const Polygon &p : polygons)
            if (!p.polyline)
                out.append(p);
        return out;
    }
    // The recorded lines as integer lines.
    QList<QLine> intLines() const
    {
        QList<QLine> out;
        for (const QLineF &l : lines)
            out.append(l.toLine());
        return out;
    }

protected:
    // A 2000 pixel square over 500 mm at 96 dpi and 32 bits deep; any metric not listed reads as
    // 0.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight: return 2000;
        case PdmWidthMM:
        case PdmHeightMM: return 500;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 256;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(PaintRecorder *owner) : QPaintEngine(QPaintEngine::AllFeatures), owner(owner) {}
        // Resetting the brush here keeps a fill from an earlier painter out of the next painter's
        // polygons.
        bool begin(QPaintDevice *) override
        {
            brush = QBrush();
            return true;
        }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            // Only the brush is followed; pen, font and transform changes are ignored.
            if (state.state() & QPaintEngine::DirtyBrush)
                brush = state.brush();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawLines(const QLineF *lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                owner->lines.append(lines[i]);
        }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
        {
            Polygon p;
            for (int i = 0; i < count; ++i)
                p.points.append(points[i]);
            // PolylineMode marks open outlines; every other mode counts as a filled shape, kept
            // with the brush style of that moment.
            p.polyline = mode == PolylineMode;
            p.brush = brush.style();
            owner->polygons.append(p);
        }
        void drawEllipse(const QRectF &r) override { owner->ellipses.append(r); }
        // Only the item's text and start point are kept, not its font.
        void drawTextItem(const QPointF &at, const QTextItem &item) override { owner->texts.append({at, item.text()}); }

    private:
        PaintRecorder *owner;
        QBrush brush;
    };
    Engine engine;
};

} // namespace fixtures
