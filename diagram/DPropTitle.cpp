/*
 * Builds the property dialog of a title block. It holds five tabs: a name-and-comment page with
 * macro insertion and help text, the shared line, fill and font pages, and a corner-roundness page
 * with its rounded-rectangle sample. The holder applies the pages in its own order and then syncs
 * the title. The roundness page reads and writes the corner values only when the object is a
 * DTitle, and its sample follows the spin boxes only when applied.
 */
#include "DPropTitle.h"

#include "DDiagram.h"
#include "DPropObjectFill.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "DPropTitleRect.h"
#include "DRectSample.h"
#include "DTitle.h"
#include "DTitleDesc.h"
#include "MVCXmlWriter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

namespace {
// The help lists the same twelve macro tokens as the macro box in DTitleDesc, in another order; a
// macro added to one needs adding to the other.
const char *const helpText =
    "This enables you to add custom comment to your files and statements.  \n"
    "The comment is completely configurable and various substitution macros are available to insert useful "
    "information into the comment. \n"
    "The macros available are:\n"
    "    %AUTHOR% - Author name in the comment\n"
    "    %NAME% - Name of diagram\n"
    "    %DESC% - Description of diagram\n"
    "    %CDATETIME% - Creation date and time\n"
    "    %CDATE% - Creation date\n"
    "    %CTIME% - Creation time\n"
    "    %MDATETIME% - Modification date and time\n"
    "    %MDATE% - Modification date\n"
    "    %MTIME% - Modification time\n"
    "    %DATETIME% - Date and time\n"
    "    %DATE% - Date\n"
    "    %TIME% - Time";
} // namespace

// --- the dialog ---

DPropTitle::DPropTitle(DObject *object, QWidget *parent) : PLWPropWidget(parent, "DPropTitle"), title(object)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabWidget(this);
    grid->addWidget(tabs, 0, 0);
    desc = new DTitleDesc(title, tabs);
    line = new DPropObjectLine(title, tabs);
    fill = new DPropObjectFill(title, tabs);
    font = new DPropObjectFont(title, tabs);
    rect = new DPropTitleRect(title, tabs);
    tabs->addTab(desc, QStringLiteral("Name"));
    tabs->addTab(line, QStringLiteral("Line"));
    tabs->addTab(fill, QStringLiteral("Fill"));
    tabs->addTab(font, QStringLiteral("Font"));
    tabs->addTab(rect, QStringLiteral("Rect"));
    // Falls back to "DTitle" when the title has no name.
    setWindowTitle(tr("Properties of %1").arg(title->getName().isEmpty() ? QStringLiteral("DTitle") : title->getName()));
}

DPropTitle::~DPropTitle() = default;

void DPropTitle::slotApply()
{
    desc->slotApply();
    line->slotApply();
    font->slotApply();
    fill->slotApply();
    rect->slotApply();
    // The title is synced once, after every page has written.
    title->doSync();
}

void DPropTitle::slotLoadDefault()
{
    // The Rect page has no defaults, and the Name page resets only the comment pattern, not the
    // name.
    desc->slotLoadDefault();
    line->slotLoadDefault();
    fill->slotLoadDefault();
    font->slotLoadDefault();
}

// --- "Name" ---

DTitleDesc::DTitleDesc(DObject *object, QWidget *parent) : PLWPropWidget(parent, "DTitleDesc"), title(object)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(5, 5, 5, 5);
    // The stretch on row 1 gives the extra height to the comment editor.
    grid->setRowStretch(1, 10);
    name = new QLineEdit(title->getName(), this);
    name->setObjectName(QStringLiteral("Name"));
    pattern = new QPlainTextEdit(this);
    pattern->setObjectName(QStringLiteral("Comment"));
    pattern->setPlainText(title->getComment());
    grid->addWidget(new QLabel(QStringLiteral("Name"), this), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Comment"), this), 1, 0, Qt::AlignTop);
    grid->addWidget(pattern, 1, 1);

    auto *row = new QHBoxLayout;
    macros = new QComboBox(this);
    macros->setEditable(false);
    macros->addItems({QStringLiteral("%AUTHOR%"), QStringLiteral("%NAME%"), QStringLiteral("%DESC%"),
                      QStringLiteral("%DATETIME%"), QStringLiteral("%DATE%"), QStringLiteral("%TIME%"),
                      QStringLiteral("%CDATETIME%"), QStringLiteral("%CDATE%"), QStringLiteral("%CTIME%"),
                      QStringLiteral("%MDATETIME%"), QStringLiteral("%MDATE%"), QStringLiteral("%MTIME%")});
    macros->setToolTip(QStringLiteral("This is available macros"));
    insert = new QPushButton(QStringLiteral("Insert"), this);
    insert->setToolTip(QStringLiteral("Click to insert macros in pattern"));
    row->addWidget(new QLabel(QStringLiteral("Available Macros"), this));
    row->addWidget(macros);
    row->addSpacerItem(new QSpacerItem(50, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row->addWidget(insert);
    row->addStretch(1);
    // The macro row sits in row 3 and the help in row 5, so rows 2 and 4 stay empty.
    grid->addLayout(row, 3, 0, 1, 2);

    help = new QTextEdit(this);
    help->setReadOnly(true);
    help->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    help->setLineWrapMode(QTextEdit::WidgetWidth);
    help->setWordWrapMode(QTextOption::WordWrap);
    QPalette palette = help->palette();
    // A fixed grey base for the help box, whatever the current palette.
    palette.setColor(QPalette::Base, QColor(212, 208, 200));
    help->setPalette(palette);
    help->setText(QString::fromLatin1(helpText));
    grid->addWidget(help, 5, 0, 1, 2);

    connect(insert, &QPushButton::clicked, this, &DTitleDesc::slotInsertMacros);
}

DTitleDesc::~DTitleDesc() = default;

void DTitleDesc::slotApply()
{
    // What is applied is what the file keeps.
    title->setName(MVCXmlWriter::storable(name->text()).trimmed());
    // Trimming runs after the conversion, so edge whitespace left by it is removed too; e.g. "
    // Title \n" is stored as "Title".
    title->setComment(MVCXmlWriter::storable(pattern->toPlainText()).trimmed());
}

// Only the editor changes; the title gets the template on apply.
void DTitleDesc::slotLoadDefault() { pattern->setPlainText(DTitle::defaultTemplate()); }

// Inserts the chosen macro token as literal text at the editor's cursor.
void DTitleDesc::slotInsertMacros() { pattern->insertPlainText(macros->currentText()); }

// --- "Rect" ---

DPropTitleRect::DPropTitleRect(DObject *object, QWidget *parent) : PLWPropWidget(parent, "DPropTitleRect"), title(object)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(5);
    // Any object that is not a DTitle shows 0 and 0, and apply writes nothing to it.
    auto *block = qobject_cast<DTitle *>(title);
    const int x = block ? block->getRoundX() : 0;
    const int y = block ? block->getRoundY() : 0;
    auto spin = [this](const char *objectName, int value) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QLatin1String(objectName));
        // With Qt::RelativeSize the values are percentages, and 0..99 stays inside the 0..100 that
        // drawRoundedRect() accepts; e.g. 50 gives corners rounded over half of each half-side.
        box->setRange(0, 99);
        box->setSingleStep(1);
        box->setValue(value);
        return box;
    };
    xRound = spin("XRound", x);
    yRound = spin("YRound", y);
    grid->addWidget(new QLabel(QStringLiteral("XRound"), this), 0, 0);
    grid->addWidget(xRound, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("YRound"), this), 1, 0);
    grid->addWidget(yRound, 1, 1);
    // A pen width of 0 is Qt's cosmetic one-pixel pen.
    sample = new DRectSample(QPen(Qt::black, 0, Qt::SolidLine), this);
    sample->setRound(x, y);
    // The sample spans four columns in the stretched row 5, so it takes the spare height.
    grid->addWidget(sample, 5, 0, 1, 4);
    grid->setRowStretch(5, 10);
}

DPropTitleRect::~DPropTitleRect() = default;

void DPropTitleRect::slotApply()
{
    // The spin boxes are not connected to the sample, so it changes only here, on apply.
    sample->setRound(xRound->value(), yRound->value());
    if (auto *block = qobject_cast<DTitle *>(title))
        block->setRound(xRound->value(), yRound->value());
    sample->update();
}

// --- the sample ---

DRectSample::DRectSample(const QPen &samplePen, QWidget *parent) : QWidget(parent), pen(samplePen)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setMinimumSize(40, 40);
}

DRectSample::~DRectSample() = default;

void DRectSample::setRound(int x, int y)
{
    roundX = x;
    roundY = y;
    update();
}

// Leaves a 10-pixel margin on each side; at the 40 by 40 minimum size this gives a 20 by 20
// rectangle.
QRect DRectSample::sampleRect() const { return QRect(10, 10, width() - 20, height() - 20); }

void DRectSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(pen);
    painter.drawRoundedRect(sampleRect(), roundX, roundY, Qt::RelativeSize);
}
