// The form of the page-setup dialog: its widgets, texts and layout.
#ifndef QZTOOLS_PAGESETUPDIALOGBASE_H
#define QZTOOLS_PAGESETUPDIALOGBASE_H

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {

// Holds a pointer to every widget and layout of the page-setup form. setupUi creates them all as
// children of the given dialog, which then owns and deletes them, and retranslateUi sets every
// visible text. setupUi must run first, because retranslateUi dereferences the pointers without
// checks.
class PageSetupDialogBase
{
public:
    // The dialog's top-level grid: rows 0 to 6 and columns 0 to 4, filled in setupUi from top to
    // bottom.
    QGridLayout *gridLayout_3;
    QHBoxLayout *hboxLayout;
    QVBoxLayout *vboxLayout;
    // Receives the painted preview pixmap; textLabel5 under it is the caption.
    QLabel *m_plabelPreview;
    QLabel *textLabel5;

    QGroupBox *groupBox1;
    QGridLayout *gridLayout;
    QLabel *textLabel1;
    QLineEdit *m_plineEditLeft;
    QLabel *textLabel2;
    QLineEdit *m_plineEditRight;
    QLabel *textLabel3;
    QLineEdit *m_plineEditTop;
    QLabel *textLabel4;
    QLineEdit *m_plineEditBottom;
    QLabel *textLabel6;
    // Four items whose indices follow the retranslateUi order of pixels, millimetres, centimetres
    // and inches.
    QComboBox *m_pcomboBoxUnitMeasure;

    QGroupBox *groupBox_2;
    QGridLayout *gridLayout_1;
    QLabel *label_4;
    QLineEdit *pixelsWidth;
    // Each pixel unit combo has a single item, so it offers no choice.
    QComboBox *cbPixelsWidthUnit;
    QLabel *label_5;
    QLineEdit *pixelsHeight;
    QComboBox *cbPixelsHeightUnit;

    QGroupBox *groupBox;
    QGridLayout *gridLayout_2;
    QLabel *label_2;
    // The width and height unit combos each get four items, points, millimetres, centimetres and
    // inches, set in that index order.
    QLineEdit *docWidth;
    QComboBox *cbDocWidthUnit;
    QLabel *label_3;
    QLineEdit *docHeight;
    QComboBox *cbDocHeightUnit;
    QLabel *label;
    QLineEdit *leResolution;
    // Two items, per inch at index 0 and per centimetre at index 1.
    QComboBox *cbResolutionUnit;

    // The two exclusive groups: a box for the looks, a button group for the ids.
    QGroupBox *buttonGroup1;
    QGridLayout *gridLayout1;
    QButtonGroup *buttonGroup1Ids;
    QRadioButton *m_pradioBoxColor;
    QRadioButton *m_pradioBoxGray;

    QGroupBox *buttonGroup2;
    QGridLayout *gridLayout2;
    QButtonGroup *buttonGroup2Ids;
    QRadioButton *m_pradioBoxLandscape;
    QRadioButton *m_pradioBoxPortrait;

    QVBoxLayout *verticalLayout;
    QLabel *label_6;
    // Created with no items; the page sizes are added outside this form.
    QComboBox *m_pcomboBoxPageSize;

    QPushButton *buttonOk;
    QPushButton *buttonCancel;

    // Builds the whole form on the dialog. The helpers name each widget, the layouts place them,
    // and the calls end with the texts and the button connections.
    void setupUi(QDialog *dialog)
    {
        // A name already set on the dialog is kept.
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("PageSetupDialogBase"));
        dialog->resize(513, 542);
        dialog->setSizeGripEnabled(true);
        dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

        // Giving the dialog as parent installs this grid as the dialog's layout.
        gridLayout_3 = new QGridLayout(dialog);
        configure(gridLayout_3, "gridLayout_3");

        // Preview.
        hboxLayout = new QHBoxLayout();
        hboxLayout->setSpacing(6);
        hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
        // Expanding spacers on both sides keep the preview column centred horizontally.
        hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        vboxLayout = new QVBoxLayout();
        vboxLayout->setSpacing(6);
        vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
        m_plabelPreview = label_(dialog, "m_plabelPreview");
        m_plabelPreview->setWordWrap(false);
        vboxLayout->addWidget(m_plabelPreview);
        textLabel5 = label_(dialog, "textLabel5");
        textLabel5->setAlignment(Qt::AlignCenter);
        vboxLayout->addWidget(textLabel5);
        hboxLayout->addLayout(vboxLayout);
        hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        // The preview occupies row 0 across columns 0 to 3.
        gridLayout_3->addLayout(hboxLayout, 0, 0, 1, 4);

        // Margins.
        groupBox1 = box(dialog, "groupBox1");
        gridLayout = new QGridLayout(groupBox1);
        configure(gridLayout, "gridLayout");
        gridLayout->setAlignment(Qt::AlignTop);
        textLabel1 = label_(groupBox1, "textLabel1");
        m_plineEditLeft = edit(groupBox1, "m_plineEditLeft");
        textLabel2 = label_(groupBox1, "textLabel2");
        m_plineEditRight = edit(groupBox1, "m_plineEditRight");
        textLabel3 = label_(groupBox1, "textLabel3");
        m_plineEditTop = edit(groupBox1, "m_plineEditTop");
        textLabel4 = label_(groupBox1, "textLabel4");
        m_plineEditBottom = edit(groupBox1, "m_plineEditBottom");
        textLabel6 = label_(groupBox1, "textLabel6");
        // Four blank items are created here so that retranslateUi can name them by index.
        m_pcomboBoxUnitMeasure = combo(groupBox1, "m_pcomboBoxUnitMeasure", 4);
        gridLayout->addWidget(textLabel1, 0, 0);
        gridLayout->addWidget(m_plineEditLeft, 0, 1);
        gridLayout->addWidget(textLabel2, 0, 2);
        gridLayout->addWidget(m_plineEditRight, 0, 3);
        gridLayout->addWidget(textLabel3, 1, 0);
        gridLayout->addWidget(m_plineEditTop, 1, 1);
        gridLayout->addWidget(textLabel4, 1, 2);
        gridLayout->addWidget(m_plineEditBottom, 1, 3);
        // The spacer fills columns 0 to 1 of the third row, pushing the unit label and combo to
        // the right half.
        gridLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0, 1, 2);
        gridLayout->addWidget(textLabel6, 2, 2);
        gridLayout->addWidget(m_pcomboBoxUnitMeasure, 2, 3);
        // A vertical spacer in column 4 spanning all three rows of the box.
        gridLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 4, 3, 1);
        // Each of the three boxes spans the full width, in rows 1, 2 and 3.
        gridLayout_3->addWidget(groupBox1, 1, 0, 1, 5);

        // Pixel dimensions.
        groupBox_2 = box(dialog, "groupBox_2");
        gridLayout_1 = new QGridLayout(groupBox_2);
        configure(gridLayout_1, "gridLayout_1");
        label_4 = label_(groupBox_2, "label_4");
        label_4->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        pixelsWidth = edit(groupBox_2, "pixelsWidth");
        cbPixelsWidthUnit = combo(groupBox_2, "cbPixelsWidthUnit", 1);
        label_5 = label_(groupBox_2, "label_5");
        label_5->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
        pixelsHeight = edit(groupBox_2, "pixelsHeight");
        cbPixelsHeightUnit = combo(groupBox_2, "cbPixelsHeightUnit", 1);
        // Only the height unit combo gets a minimum width.
        cbPixelsHeightUnit->setMinimumWidth(110);
        gridLayout_1->addWidget(label_4, 0, 0);
        gridLayout_1->addWidget(pixelsWidth, 0, 1);
        gridLayout_1->addWidget(cbPixelsWidthUnit, 0, 2);
        gridLayout_1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
        gridLayout_1->addWidget(label_5, 1, 0);
        gridLayout_1->addWidget(pixelsHeight, 1, 1);
        gridLayout_1->addWidget(cbPixelsHeightUnit, 1, 2);
        gridLayout_1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
        gridLayout_3->addWidget(groupBox_2, 2, 0, 1, 5);

        // Document size and resolution.
        groupBox = box(dialog, "groupBox");
        gridLayout_2 = new QGridLayout(groupBox);
        configure(gridLayout_2, "gridLayout_2");
        label_2 = label_(groupBox, "label_2");
        docWidth = edit(groupBox, "docWidth");
        cbDocWidthUnit = combo(groupBox, "cbDocWidthUnit", 4);
        label_3 = label_(groupBox, "label_3");
        docHeight = edit(groupBox, "docHeight");
        cbDocHeightUnit = combo(groupBox, "cbDocHeightUnit", 4);
        label = label_(groupBox, "label");
        leResolution = edit(groupBox, "leResolution");
        cbResolutionUnit = combo(groupBox, "cbResolutionUnit", 2);
        // Parallel arrays: entry row of each array goes into grid row row, with the label in
        // column 0, the field in 1, the unit in 2 and a spacer in 3.
        QLineEdit *const fields[] = {docWidth, docHeight, leResolution};
        QLabel *const labels[] = {label_2, label_3, label};
        QComboBox *const units[] = {cbDocWidthUnit, cbDocHeightUnit, cbResolutionUnit};
        for (int row = 0; row < 3; ++row) {
            gridLayout_2->addWidget(labels[row], row, 0);
            gridLayout_2->addWidget(fields[row], row, 1);
            gridLayout_2->addWidget(units[row], row, 2);
            gridLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 3);
        }
        gridLayout_3->addWidget(groupBox, 3, 0, 1, 5);

        // Colour mode: ids Gray 0, Color 1.
        buttonGroup1 = box(dialog, "buttonGroup1");
        gridLayout1 = new QGridLayout(buttonGroup1);
        configure(gridLayout1, "gridLayout1");
        gridLayout1->setAlignment(Qt::AlignTop);
        m_pradioBoxColor = radio(buttonGroup1, "m_pradioBoxColor");
        // Color starts checked, so the colour group begins on id 1.
        m_pradioBoxColor->setChecked(true);
        m_pradioBoxGray = radio(buttonGroup1, "m_pradioBoxGray");
        gridLayout1->addWidget(m_pradioBoxColor, 0, 0);
        gridLayout1->addWidget(m_pradioBoxGray, 1, 0);
        // The group is parented to the dialog rather than the box and has no layout; it only gives
        // ids and exclusivity, while the box provides the frame and layout.
        buttonGroup1Ids = new QButtonGroup(dialog);
        buttonGroup1Ids->setObjectName(QStringLiteral("buttonGroup1Ids"));
        buttonGroup1Ids->setExclusive(true);
        buttonGroup1Ids->addButton(m_pradioBoxGray, 0);
        // The layout shows Color above Gray, so the on-screen order differs from the id order.
        buttonGroup1Ids->addButton(m_pradioBoxColor, 1);
        // The colour box spans rows 4 and 5 of column 0.
        gridLayout_3->addWidget(buttonGroup1, 4, 0, 2, 1);

        // Orientation: ids Portrait 0, Landscape 1.
        buttonGroup2 = box(dialog, "buttonGroup2");
        gridLayout2 = new QGridLayout(buttonGroup2);
        configure(gridLayout2, "gridLayout2");
        gridLayout2->setAlignment(Qt::AlignTop);
        m_pradioBoxLandscape = radio(buttonGroup2, "m_pradioBoxLandscape");
        m_pradioBoxPortrait = radio(buttonGroup2, "m_pradioBoxPortrait");
        // Portrait starts checked, so the orientation group begins on id 0, although Landscape is
        // shown above it.
        m_pradioBoxPortrait->setChecked(true);
        gridLayout2->addWidget(m_pradioBoxLandscape, 0, 0);
        gridLayout2->addWidget(m_pradioBoxPortrait, 1, 0);
        buttonGroup2Ids = new QButtonGroup(dialog);
        buttonGroup2Ids->setObjectName(QStringLiteral("buttonGroup2Ids"));
        buttonGroup2Ids->setExclusive(true);
        buttonGroup2Ids->addButton(m_pradioBoxPortrait, 0);
        buttonGroup2Ids->addButton(m_pradioBoxLandscape, 1);
        // The orientation box spans rows 4 and 5 of column 1.
        gridLayout_3->addWidget(buttonGroup2, 4, 1, 2, 1);

        // Paper size.
        verticalLayout = new QVBoxLayout();
        verticalLayout->setSpacing(6);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        label_6 = label_(dialog, "label_6");
        m_pcomboBoxPageSize = combo(dialog, "m_pcomboBoxPageSize", 0);
        verticalLayout->addWidget(label_6);
        verticalLayout->addWidget(m_pcomboBoxPageSize);
        // The paper-size label and combo sit in row 4, column 3, with column 2 left empty.
        gridLayout_3->addLayout(verticalLayout, 4, 3);

        // A vertical spacer under the paper size across columns 2 to 4 absorbs extra height.
        gridLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 2, 1, 3);
        // Pushes the two buttons to the right end of the last row.
        gridLayout_3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 6, 0, 1, 3);

        buttonOk = new QPushButton(dialog);
        buttonOk->setObjectName(QStringLiteral("buttonOk"));
        buttonOk->setAutoDefault(true);
        // As the default button, OK is triggered by Enter anywhere in the dialog.
        buttonOk->setDefault(true);
        gridLayout_3->addWidget(buttonOk, 6, 3);
        buttonCancel = new QPushButton(dialog);
        buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
        buttonCancel->setAutoDefault(true);
        gridLayout_3->addWidget(buttonCancel, 6, 4);

        // Fixes the tab order for the buttons, the Color button and the margin fields; other
        // widgets keep Qt's default order.
        QWidget::setTabOrder(buttonOk, buttonCancel);
        QWidget::setTabOrder(buttonCancel, m_pradioBoxColor);
        QWidget::setTabOrder(m_pradioBoxColor, m_plineEditLeft);
        QWidget::setTabOrder(m_plineEditLeft, m_plineEditRight);
        QWidget::setTabOrder(m_plineEditRight, m_plineEditTop);
        QWidget::setTabOrder(m_plineEditTop, m_plineEditBottom);
        QWidget::setTabOrder(m_plineEditBottom, m_pcomboBoxUnitMeasure);

        // Texts must be set after the widgets and combo items exist.
        retranslateUi(dialog);

        // OK and Cancel close the dialog through QDialog::accept and QDialog::reject.
        QObject::connect(buttonOk, &QPushButton::clicked, dialog, &QDialog::accept);
        QObject::connect(buttonCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    }

    // Sets every visible text through the translator and can be called again after a language
    // change. setItemText only renames items that already exist, which combo() created with the
    // matching counts.
    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(text_("Page Setup"));
        textLabel5->setText(text_("Preview"));
        groupBox1->setTitle(text_("Report Margins"));
        textLabel1->setText(text_("Left"));
        textLabel2->setText(text_("Right"));
        textLabel3->setText(text_("Top"));
        textLabel4->setText(text_("Bottom"));
        textLabel6->setText(text_("Unit"));
        m_pcomboBoxUnitMeasure->setItemText(0, text_("Pixels"));
        m_pcomboBoxUnitMeasure->setItemText(1, text_("Milimeters"));
        m_pcomboBoxUnitMeasure->setItemText(2, text_("Centimeters"));
        m_pcomboBoxUnitMeasure->setItemText(3, text_("Inches"));
        groupBox_2->setTitle(text_("Pixel Dimensions"));
        // The trailing spaces are part of the translation source text, so changing them changes
        // the lookup key.
        label_4->setText(text_("Width:       "));
        cbPixelsWidthUnit->setItemText(0, text_("Pixels"));
        label_5->setText(text_("Height:      "));
        cbPixelsHeightUnit->setItemText(0, text_("Pixels"));
        groupBox->setTitle(text_("Document Size"));
        label_2->setText(text_("Width:"));
        label_3->setText(text_("Height:"));
        // Both document unit combos get the same four names at the same indices.
        for (QComboBox *unit : {cbDocWidthUnit, cbDocHeightUnit}) {
            unit->setItemText(0, text_("Points"));
            unit->setItemText(1, text_("Milimeters"));
            unit->setItemText(2, text_("Centimeters"));
            unit->setItemText(3, text_("Inches"));
        }
        label->setText(text_("Resolution:"));
        cbResolutionUnit->setItemText(0, text_("Pixels/Inch"));
        cbResolutionUnit->setItemText(1, text_("Pixels/Centimeter"));
        buttonGroup1->setTitle(text_("Color Modes"));
        m_pradioBoxColor->setText(text_("Color"));
        m_pradioBoxGray->setText(text_("Gray"));
        buttonGroup2->setTitle(text_("Orientation"));
        m_pradioBoxLandscape->setText(text_("Landscape"));
        m_pradioBoxPortrait->setText(text_("Portrait"));
        label_6->setText(text_("Page Size"));
        buttonOk->setText(text_("&OK"));
        buttonCancel->setText(text_("&Cancel"));
    }

private:
    // All texts are looked up under the "PageSetupDialogBase" context, which the translation files
    // must use.
    static QString text_(const char *source)
    {
        return QCoreApplication::translate("PageSetupDialogBase", source);
    }
    // Every grid in the form shares spacing 6 and margins 11.
    static void configure(QGridLayout *layout, const char *name)
    {
        layout->setSpacing(6);
        layout->setContentsMargins(11, 11, 11, 11);
        layout->setObjectName(QString::fromLatin1(name));
    }
    static QLabel *label_(QWidget *parent, const char *name)
    {
        auto *widget = new QLabel(parent);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
    static QLineEdit *edit(QWidget *parent, const char *name)
    {
        auto *widget = new QLineEdit(parent);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
    // Adds the given number of empty items, to be named by retranslateUi; zero leaves the combo
    // empty.
    static QComboBox *combo(QWidget *parent, const char *name, int items)
    {
        auto *widget = new QComboBox(parent);
        widget->setObjectName(QString::fromLatin1(name));
        for (int i = 0; i < items; ++i)
            widget->addItem(QString());
        return widget;
    }
    // The name becomes the widget's object name, as in the other helpers.
    static QGroupBox *box(QWidget *parent, const char *name)
    {
        auto *widget = new QGroupBox(parent);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
    static QRadioButton *radio(QWidget *parent, const char *name)
    {
        auto *widget = new QRadioButton(parent);
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
};

} // namespace Ui

#endif // QZTOOLS_PAGESETUPDIALOGBASE_H
