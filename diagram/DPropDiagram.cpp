/*
 * Builds the three-tab property dialog of a diagram and the pages inside it. Each page reads the
 * diagram's values once, in its constructor, and writes them back only in its own slotApply, which
 * DPropDiagramWidget::slotApply calls page by page in tab order. The background page keeps its two
 * radio buttons exclusive by hand, and holds a picked picture in its image member until apply.
 */
#include "BoundedRead.h"
#include "DDiagram.h"
#include "DFPrompts.h"
#include "DPropObject.h"
#include "DPropDiagramWidget.h"
#include "DPropWidgetBackground.h"
#include "DPropWidgetDiagram1.h"
#include "DPropWidgetDiagram2.h"
#include "MVCXmlWriter.h"
#include "PLWBrushStyleComboBox.h"
#include "PLWColorComboBox.h"
#include "PLWPrefFillSample.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// --- the dialog ---

QWidget *DDiagram::getPropertiesWidget(QWidget *parent) { return new DPropDiagramWidget(this, parent); }

// Shows the dialog through DPropObject::showDialog and returns whether it was accepted; the
// diagram is repainted only in that case.
bool DDiagram::slotProperties(QWidget *parent)
{
    const bool accepted = DPropObject::showDialog(this, getPropertiesWidget(parent), parent, false);
    if (accepted)
        update();
    return accepted;
}

DPropDiagramWidget::DPropDiagramWidget(DDiagram *diagram, QWidget *parent) : PLWPropWidget(parent, "DPropDiagramWidget")
{
    auto *layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    layout->addWidget(tabs);
    // Each page takes its starting values from the diagram here, so the dialog shows the diagram
    // as it is when opened.
    page1 = new DPropWidgetDiagram1(diagram, tabs);
    page2 = new DPropWidgetDiagram2(diagram, tabs);
    background = new DPropWidgetBackground(diagram, tabs);
    tabs->addTab(page1, QStringLiteral("Diagram"));
    tabs->addTab(page2, QStringLiteral("Description"));
    tabs->addTab(background, QStringLiteral("Background"));
    setWindowTitle(tr("Diagram Properties"));
}

DPropDiagramWidget::~DPropDiagramWidget() = default;

void DPropDiagramWidget::slotApply()
{
    page1->slotApply();
    page2->slotApply();
    background->slotApply();
}

// --- "Diagram" ---

DPropWidgetDiagram1::DPropWidgetDiagram1(DDiagram *d, QWidget *parent) : PLWPropWidget(parent, "DPropWidgetDiagram1"), diagram(d)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    name = new QLineEdit(diagram->getName(), this);
    name->setObjectName(QStringLiteral("Name"));
    name->setToolTip(QStringLiteral("a short, simple, and meaningful name to give this diagram"));
    author = new QLineEdit(diagram->getAuthor(), this);
    author->setObjectName(QStringLiteral("Author"));
    author->setToolTip(QStringLiteral("the author of this diagram"));
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Author"), this), 1, 0);
    grid->addWidget(author, 1, 1);
    grid->setRowStretch(5, 20);
}

DPropWidgetDiagram1::~DPropWidgetDiagram1() = default;

void DPropWidgetDiagram1::slotApply()
{
    // What is applied is what the file keeps.
    const QString newName = MVCXmlWriter::storable(name->text()).trimmed();
    // Only a real change marks the diagram modified: the typed text is passed through
    // MVCXmlWriter::storable and trimmed first, so typing "Flow " over a stored "Flow" compares
    // equal and leaves it unmodified.
    if (newName != diagram->getName()) {
        diagram->setName(newName);
        diagram->setModified(true);
    }
    // The author is written on every apply, changed or not, and never marks the diagram modified.
    diagram->setAuthor(MVCXmlWriter::storable(author->text()).trimmed());
}

// --- "Description" ---

DPropWidgetDiagram2::DPropWidgetDiagram2(DDiagram *d, QWidget *parent) : PLWPropWidget(parent, "DPropWidgetDiagram2"), diagram(d)
{
    auto *grid = new QGridLayout(this);
    edit = new QPlainTextEdit(this);
    edit->setObjectName(QStringLiteral("Description"));
    edit->setPlainText(diagram->getComment());
    grid->addWidget(edit, 0, 0);
}

DPropWidgetDiagram2::~DPropWidgetDiagram2() = default;

void DPropWidgetDiagram2::slotApply()
{
    const QString comment = MVCXmlWriter::storable(edit->toPlainText()).trimmed();
    // The description is cleaned the same way as the name, so trailing blank lines are dropped
    // before the comparison; only a difference marks the diagram modified.
    if (comment != diagram->getComment()) {
        diagram->setComment(comment);
        diagram->setModified(true);
    }
}

// --- "Background" ---

DPropWidgetBackground::DPropWidgetBackground(DDiagram *d, QWidget *parent)
    : PLWPropWidget(parent, "DPropWidgetBackground"), diagram(d)
{
    // Two radio buttons choose pattern or image; the style and color combos build the pattern
    // brush shown in the sample, and the button and placement combo belong to the image.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    grid->setSpacing(3);
    patternRadio = new QRadioButton(QStringLiteral("Background Pattern"), this);
    imageRadio = new QRadioButton(QStringLiteral("Background Image"), this);
    // The page keeps one of the two checked itself (see the toggled slots).
    patternRadio->setAutoExclusive(false);
    imageRadio->setAutoExclusive(false);
    grid->addWidget(patternRadio, 0, 0, 1, 2);
    grid->addWidget(imageRadio, 0, 3, 1, 2);

    style = new PLWBrushStyleComboBox(this, true);
    imageButton = new QPushButton(this);
    imageButton->setObjectName(QStringLiteral("Image"));
    imageButton->setFixedSize(50, 50);
    imageButton->setIconSize(QSize(44, 44));
    grid->addWidget(new QLabel(QStringLiteral("Style"), this), 1, 0);
    grid->addWidget(style, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Image"), this), 1, 3);
    grid->addWidget(imageButton, 1, 4);

    color = new PLWColorComboBox(this, true);
    placement = new QComboBox(this);
    placement->setObjectName(QStringLiteral("Placement"));
    placement->addItems({QStringLiteral("Normal"), QStringLiteral("Tiled"), QStringLiteral("Scaled")});
    grid->addWidget(new QLabel(QStringLiteral("Color"), this), 2, 0);
    grid->addWidget(color, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Placement"), this), 2, 3);
    grid->addWidget(placement, 2, 4);

    sample = new PLWPrefFillSample(this, diagram->getBackgroundBrush());
    grid->addWidget(sample, 4, 0, 1, 5);

    const QBrush brush = diagram->getBackgroundBrush();
    style->setBrushStyle(brush.style());
    color->setColor(brush.color());
    // The combo index is the placement enum's int value, so the items Normal, Tiled, Scaled must
    // keep the enum's order.
    placement->setCurrentIndex(int(diagram->getBackgroundImagePlacement()));
    // Any background type other than BackgroundImage counts as a pattern, so exactly one radio
    // starts checked; the toggled slots are connected only afterwards, so this setup does not run
    // them.
    const bool pattern = diagram->getBackgroundType() != DDiagram::BackgroundImage;
    imageRadio->setChecked(!pattern);
    patternRadio->setChecked(pattern);
    // The diagram's current pixmap becomes the page's held picture, so slotApply writes it back
    // even when no new file was picked.
    showImage(diagram->getBackgroundPixmap());
    enableFor(pattern);

    connect(imageButton, &QPushButton::clicked, this, &DPropWidgetBackground::slotSelectImage);
    connect(imageRadio, &QRadioButton::toggled, this, &DPropWidgetBackground::slotImageToggled);
    connect(patternRadio, &QRadioButton::toggled, this, &DPropWidgetBackground::slotPatternToggled);
    // The sample follows only the style and color combos, and only on a user choice through
    // activated; the image and placement never change it.
    auto follow = [this] {
        sample->setBrush(QBrush(color->getColor(), style->getCurrentBrushStyle()));
    };
    connect(style, qOverload<int>(&QComboBox::activated), this, follow);
    connect(color, qOverload<const QColor &>(&PLWColorComboBox::activated), this, follow);
}

DPropWidgetBackground::~DPropWidgetBackground() = default;

// Keeps the picture for slotApply and shows it on the button; a null pixmap clears the icon.
void DPropWidgetBackground::showImage(const QPixmap &pixmap)
{
    image = pixmap;
    imageButton->setIcon(pixmap.isNull() ? QIcon() : QIcon(pixmap));
}

// Pattern mode enables color and style and disables the image controls; image mode does the
// reverse.
void DPropWidgetBackground::enableFor(bool pattern)
{
    placement->setEnabled(!pattern);
    imageButton->setEnabled(!pattern);
    color->setEnabled(pattern);
    style->setEnabled(pattern);
}

// With auto-exclusion off, clicking the already checked image radio unchecks it; if pattern is
// unchecked too, image is checked again so one of the two stays on. When image turns on, pattern
// is unchecked with its signals blocked, so slotPatternToggled does not run and flip the enabled
// controls back.
void DPropWidgetBackground::slotImageToggled(bool on)
{
    if (on) {
        const QSignalBlocker blocker(patternRadio);
        patternRadio->setChecked(false);
        enableFor(false);
    } else if (!patternRadio->isChecked()) {
        const QSignalBlocker blocker(imageRadio);
        imageRadio->setChecked(true);
    }
}

// The same rules as slotImageToggled, for the pattern radio.
void DPropWidgetBackground::slotPatternToggled(bool on)
{
    if (on) {
        const QSignalBlocker blocker(imageRadio);
        imageRadio->setChecked(false);
        enableFor(true);
    } else if (!imageRadio->isChecked()) {
        const QSignalBlocker blocker(patternRadio);
        patternRadio->setChecked(true);
    }
}

// An empty name (the prompt was cancelled) does nothing; a file BoundedRead cannot read only warns
// and keeps the picture already held; a read picture replaces the held one and the icon, without
// switching the radio to image.
void DPropWidgetBackground::slotSelectImage()
{
    const QString file = docframe::Prompts::instance()->fileName(
        this, docframe::Prompts::OpenFile, QString(), QString(),
        QStringLiteral("Images (*.png *.xpm *.jpg *.bmp *.xbm *.pbm *.pgm *.ppm *.jpeg *.mng)"));
    if (file.isEmpty())
        return;
    QImage image;
    QString why;
    if (!BoundedRead::readImage(file, &image, &why)) {
        docframe::Prompts::instance()->messageBox(this, QStringLiteral("WARNING"), tr("Background"),
                                                  tr("Cannot read %1: %2").arg(file, why));
        return;
    }
    showImage(QPixmap::fromImage(image));
}

// Writes every field whatever the mode: the brush from the combos even when the image is chosen,
// and the placement even for a pattern; the background type decides which one is used.
void DPropWidgetBackground::slotApply()
{
    const QBrush brush(color->getColor(), style->getCurrentBrushStyle());
    sample->setBrush(brush);
    diagram->setBackgroundBrush(brush);
    diagram->setBackgroundImagePlacement(DDiagram::enumImagePlacement(placement->currentIndex()));
    // A null held picture (the diagram had none and no file was read) is not written, leaving the
    // diagram's pixmap as it is.
    if (!image.isNull())
        diagram->setBackgroundPixmap(image);
    diagram->setBackgroundType(patternRadio->isChecked() ? DDiagram::BackgroundPattern : DDiagram::BackgroundImage);
}
