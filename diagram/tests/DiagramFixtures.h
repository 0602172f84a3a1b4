#pragma once
// Shared pieces of the diagram tests: the start of a test class, a diagram
// with every attribute set, file helpers, an editor link over a plain scene,
// a diagram whose progress steps can cancel and one open in an editor.

#include "DDiagram.h"
#include "DDiagramEditor.h"
#include "DDiagramEditorCanvas.h"
#include "DLine.h"
#include "DEditorLink.h"
#include "DRectangle.h"
#include "DText.h"
#include "DTitle.h"
#include "Logger.h"
#include "QtUndoStack.h"
#include "TestKit.h"

#include <QCoreApplication>
#include <QFile>
#include <QGraphicsScene>
#include <QObject>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

namespace fixtures {

inline void initApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Schemawright"));
}

// The base of a test class: before the first test function the program's
// names and settings of the test's own; before each, a failed connection
// is made to fail it. QtTest runs these slots for the derived class; one of
// the same name there takes the place of its slot here.
class DiagramTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        initApplication();
        swtest::isolateSettings();
    }
    void init() { swtest::failOnConnectWarnings(); }
};

inline QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeText(const QString &name, const QByteArray &text)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// The diagram read from text, through a file as a user opens it.
inline bool readDiagram(DDiagram *d, const QString &xml)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("in.cm"));
    return writeText(name, xml.toUtf8()) && d->doDataRead(name);
}

inline unsigned warnings() { return qzwidgets::Logger::instance()->warningsLogged(); }

// A diagram whose progress steps call a hook (which may cancel).
class StepDiagram : public DDiagram
{
public:
    explicit StepDiagram(MVCContainer *parent = nullptr) : DDiagram(parent) {}
    std::function<void(StepDiagram *, int)> onStep;
    int steps = 0;
    int upgrades = 0;
    void IncProgress() override
    {
        DDiagram::IncProgress();
        ++steps;
        if (onStep && getProgressDialog())
            onStep(this, steps);
    }
    void doUpgrade() override { ++upgrades; }
    // Cancels the running load or save at step n.
    void cancelAt(int n)
    {
        steps = 0;
        onStep = [n](StepDiagram *d, int step) {
            if (step == n)
                d->getProgressDialog()->cancel();
        };
    }
};

// The editor side the diagram reaches: a plain scene and a viewport widget.
class SceneLink : public DEditorLink
{
public:
    QGraphicsScene graphicsScene;
    QWidget viewportWidget;
    int selected = 0;
    int pagesEnsured = 0;
    QList<DObject *> shown;

    DDiagramEditor *editor() override { return nullptr; }
    DDiagramEditorCanvas *canvas() override { return nullptr; }
    QWidget *viewport() override { return &viewportWidget; }
    DDiagramEditorScene *diagramScene() override { return nullptr; }
    QGraphicsScene *scene() override { return &graphicsScene; }
    void ensurePages() override { ++pagesEnsured; }
    int selectedCount() override { return selected; }
    void setSelectedCount(int count) override { selected = count; }
    void gotoObject(DObject *object, bool) override { shown.append(object); }
};

// A diagram with every root attribute and every kind of box set.
inline void fill(DDiagram *d)
{
    d->setName(QStringLiteral("Shop"));
    d->setAuthor(QStringLiteral("Ada <ada@example.org>"));
    d->setModelVersion(QStringLiteral("1.4-beta"));
    d->setComment(QStringLiteral("Orders & lines\n<b>markup</b> \"quoted\"\nend ]]> tail"));
    QFont f(QStringLiteral("DejaVu Sans"), 11);
    f.setWeight(QFont::DemiBold);
    f.setItalic(true);
    f.setUnderline(true);
    d->setFont(f);
    d->setFontColor(QColor(QStringLiteral("#102030")));
    d->setPen(QPen(QColor(QStringLiteral("#aa0000")), 3, Qt::DashDotLine));
    d->setBrush(QBrush(QColor(QStringLiteral("#00ff7f")), Qt::Dense3Pattern));
    d->setAlign(Qt::AlignLeft | Qt::AlignTop);
    d->setTextFlag(0x1000 | 0x200);
    d->setBackgroundBrush(QBrush(QColor(QStringLiteral("#fafad2")), Qt::CrossPattern));
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(QColor(Qt::blue));
    image.setPixel(1, 1, qRgb(255, 0, 0));
    d->setBackgroundPixmap(QPixmap::fromImage(image));
    d->setBackgroundType(DDiagram::BackgroundImage);
    d->setBackgroundImagePlacement(DDiagram::PlacementTiled);

    DRectangle *box = d->getNewDRectangle(QPoint(10, 20), DRectangle::Plain);
    box->setGeometry(QRect(10, 20, 100, 50));
    box->setName(QStringLiteral("orders"));
    box->setComment(QStringLiteral("all orders"));
    box->setTextField(1);
    box->setPen(QPen(Qt::red, 2, Qt::DotLine));
    box->setBrush(QBrush(Qt::yellow, Qt::SolidPattern));
    box->setMinimized(true);
    box->setDefaultsLoaded(true);
    DHandle end(box, d, QPoint(60, 45), "End", DHandle::End);
    box->glue(&end); // a sink at the centre
    DHandle end2(box, d, QPoint(110, 70), "End", DHandle::End);
    box->glue(&end2); // a sink at the bottom-right corner
    end.setGluedTo(nullptr);
    end2.setGluedTo(nullptr);
    for (DHandle *sink : box->getSinks())
        sink->setGluedTo(nullptr);

    DRectangle *round = d->getNewDRectangle(QPoint(200, 40), DRectangle::Rounded);
    round->setGeometry(QRect(200, 40, 33, 77));
    round->setComment(QStringLiteral("rounded"));

    DText *text = d->getNewDText(QPoint(5, 300));
    text->setGeometry(QRect(5, 300, 120, 30));
    text->setComment(QStringLiteral("A note\twith a tab"));

    DTitle *title = d->getNewDTitle(QPoint(400, 400));
    title->setGeometry(QRect(400, 400, 180, 60));
    title->setRound(20, 30);
    title->setComment(QStringLiteral("%NAME% by %AUTHOR%"));
}

// A diagram open in an editor of 800 x 600 pixels, with helpers that
// draw boxes and glued lines.
struct OpenDiagram
{
    DDiagram *diagram = new DDiagram(nullptr);
    DDiagramEditor *editor = nullptr;
    DDiagramEditorCanvas *canvas = nullptr;

    OpenDiagram()
    {
        editor = new DDiagramEditor(diagram, nullptr);
        canvas = editor->getContainer();
        editor->resize(800, 600);
        editor->show();
    }
    ~OpenDiagram() { delete diagram; }

    DRectangle *box(const QRect &r, const char *name = nullptr)
    {
        DRectangle *b = diagram->getNewDRectangle(r.topLeft(), DRectangle::Plain);
        b->setGeometry(r);
        if (name)
            b->setName(QLatin1String(name));
        return b;
    }
    // A straight line from one box's centre to the other's, glued to both
    // (to one when the other is null).
    DLine *line(DRectangle *from, DRectangle *to, const char *name = nullptr)
    {
        const QPoint a = from->boundingRect().center().toPoint();
        const QPoint b = to ? to->boundingRect().center().toPoint() : a + QPoint(300, 0);
        DLine *l = diagram->getNewDLine(a);
        l->moveHandleBy(l->getHandleEnd(), b - a);
        l->moveBy(QPoint(0, 0));
        if (name)
            l->setName(QLatin1String(name));
        from->glue(l->getHandleBegin());
        if (to)
            to->glue(l->getHandleEnd());
        return l;
    }
    void select(const QList<DObject *> &shapes)
    {
        canvas->unselectAll();
        for (DObject *shape : shapes)
            canvas->setSelected(shape, true);
    }
};

} // namespace fixtures
