/*
 * Builds the Tools dock, a tool box with one page of checkable draw-tool buttons for each model
 * kind. All the buttons share one exclusive group owned by the window. Clicking a button mirrors
 * its check state onto its action's twin and unchecks the rest, and slotSetArrowMode clears them
 * all.
 */
#include "Schemawright.h"
#include "DFChecks.h"

#include <QButtonGroup>
#include <QDockWidget>
#include <QGridLayout>
#include <QLabel>
#include <QToolBox>
#include <QToolButton>

#include "CommandWidgets.h"

// The "Tools" dock: one page of draw-tool buttons per kind of model.

void Schemawright::initToolsDock()
{
    toolsDock = new QDockWidget(tr("Tools"), this, {});
    // The object name is what saveState and restoreState use to identify the dock.
    toolsDock->setObjectName(tr("Tools"));
    toolBox = new QToolBox(toolsDock);

    // The window owns the group so that it goes with it.
    buttonGroup = new QButtonGroup(this);
    buttonGroup->setExclusive(true);
    docframe::connectChecked(buttonGroup, SIGNAL(buttonClicked(QAbstractButton*)), this,
                   SLOT(vtbButtonGroupClicked(QAbstractButton*)));

    // Lays the buttons out two per row: the i-th button goes to row i/2, column i%2. Eight tools
    // fill four rows, and eleven leave the sixth row half full.
    auto page = [this](std::initializer_list<QAction *> actions) {
        auto *layout = new QGridLayout;
        int i = 0;
        for (QAction *a : actions) {
            layout->addWidget(createToolButton(a), i / 2, i % 2);
            ++i;
        }
        auto *widget = new QWidget;
        widget->setLayout(layout);
        return widget;
    };
    QWidget *conceptual = page({toolText, toolTitle, toolLine, toolArc, toolRectangle, toolSquircle, toolImage,
                                toolEllipse});
    QWidget *physical = page({toolTable, toolTableDerived, toolView, toolReference, toolInherit, toolPMRule,
                              toolPMDomain, toolSequence, toolProcedure, toolFunction, toolTrigger});
    QWidget *logical = page({toolEntity, toolRelationship, toolAssociation, toolAssociationLink,
                             toolInheritanceLink, toolLMRule, toolLMDomain, toolDataItem});
    // Pages appear in the order they are added (conceptual, logical, physical), not the order in
    // which they were built.
    toolBox->addItem(conceptual, QIcon(), QStringLiteral("Conceptual Model"));
    toolBox->addItem(logical, QIcon(), QStringLiteral("Logical Model"));
    toolBox->addItem(physical, QIcon(), QStringLiteral("Physical Model"));

    toolsDock->setWidget(toolBox);
    addDockWidget(Qt::RightDockWidgetArea, toolsDock, Qt::Vertical);
    toolsDock->show();
}

QWidget *Schemawright::createToolButton(QAction *action)
{
    // The button joins the window's group, so it takes part in the exclusive selection. Its action
    // supplies the icon and triggers the draw mode, and the label below repeats the action's text.
    auto *button = new QToolButton;
    button->setDefaultAction(action);
    button->setCheckable(true);
    buttonGroup->addButton(button);

    auto *layout = new QGridLayout;
    layout->addWidget(button, 0, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(action->text()), 1, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    auto *widget = new QWidget;
    widget->setLayout(layout);
    return widget;
}

void Schemawright::vtbButtonGroupClicked(QAbstractButton *button)
{
    auto *tool = qobject_cast<QToolButton *>(button);
    // Only a button whose default action is a PLWTabAction with a sync action passes its check
    // state on.
    auto *twin = tool ? qobject_cast<PLWTabAction *>(tool->defaultAction()) : nullptr;
    if (twin && twin->syncAction())
        twin->syncAction()->setChecked(button->isChecked());
    for (QAbstractButton *other : buttonGroup->buttons())
        if (other != button)
            other->setChecked(false);
}

void Schemawright::slotSetArrowMode()
{
    actionDrawArrow->setChecked(true);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is dropped while
    // all buttons are cleared and then restored.
    buttonGroup->setExclusive(false);
    for (QAbstractButton *b : buttonGroup->buttons())
        b->setChecked(false);
    buttonGroup->setExclusive(true);
}
