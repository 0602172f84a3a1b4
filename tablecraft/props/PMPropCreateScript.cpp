// The create-script dialog of PMModel::getSQL: one selection page per kind
// the model's script has, in the kinds table's tab order, and the Advanced
// options page last. On OK every page is applied, so the choices govern
// this very script; on Cancel nothing changes. One switch beside the tabs
// turns the DROP statements of every page on or off.

#include "PMModel.h"

#include "DFPrompts.h"
#include "PLWTabDialog.h"
#include "PMCreateSelect.h"
#include "PMKinds.h"
#include "PMPropModel.h"
#include "PMScript.h"

#include <QTabWidget>

bool PMModel::askCreateScript()
{
    PLWTabDialog dialog(nullptr, "CreateDatabase", true);
    dialog.setWindowTitle(QStringLiteral("Create Database (") + getName() + QLatin1Char(')'));
    dialog.setCancelButton();
    QList<PMCreateSelect *> pages;
    for (const pmkinds::Row *row : pmkinds::inOrder(&pmkinds::Row::selectTabs)) {
        if (!pmscript::present(this, row->kind))
            continue;
        const MVCModelList objects = getModels(QString(), QString(), QLatin1String(row->className), -1);
        auto *page = new PMCreateSelect(&dialog, objects, this);
        pages.append(page);
        dialog.addTab(page, QIcon(QLatin1String(pmscript::of(row->kind)->icon)), pmscript::pageLabel(this, row->kind));
    }
    // Beside the tabs, so it is at hand on every page.
    dialog.getTabWidget()->setCornerWidget(new PMCreateDropSwitch(pages, &dialog), Qt::TopRightCorner);
    auto *advanced = new PMPropCreateDatabase(&dialog, this);
    dialog.addTab(advanced, QStringLiteral("Advanced"));
    if (docframe::Prompts::instance()->dialog(&dialog) != QDialog::Accepted)
        return false;
    for (PMCreateSelect *page : pages)
        page->slotApply();
    advanced->commit();
    return true;
}
