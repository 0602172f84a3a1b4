#pragma once
// The plan of the create script: per object kind its selection page (label
// and icon), its two banners, the messages its sections send to the
// "Generation" page and the model's two section builders. The sections run
// in the kinds table's drop and create orders; a kind takes part once the
// model offers it (its class is built and the model supports it).

#include "MVCModel.h"
#include "PMKinds.h"

#include <QString>

class PMModel;

namespace pmscript {

struct Section {
    pmkinds::Kind kind;
    const char *label;
    const char *icon;
    const char *dropBanner;
    const char *createBanner;
    // The start message of a section that reports its objects; null: the
    // section sends nothing.
    const char *dropMessage;
    const char *createMessage;
    QString (PMModel::*drop)(const MVCModelList &objects);
    QString (PMModel::*create)(const MVCModelList &objects);
};

// The section of a kind of the script; null for the kinds it leaves out
// (inheritance links, rules).
Q_DECL_EXPORT const Section *of(pmkinds::Kind kind);
// Whether the model's script has the kind (a page and its two sections).
Q_DECL_EXPORT bool present(PMModel *model, pmkinds::Kind kind);
// The label of the kind's selection page: for sequences the model's alias
// when it has one.
Q_DECL_EXPORT QString pageLabel(PMModel *model, pmkinds::Kind kind);
// The header lines (eight for a one-line name and author: every line of
// either gets its own "-- "); empty (not null) without script comments.
Q_DECL_EXPORT QString header(const QString &modelName, const QString &author, bool comments);
// The line (with its line feed) that stands before and after each object of
// the kind in a create script, where the model's dialect has batches and
// the kind must begin one (views, procedures, functions, triggers); empty
// otherwise.
Q_DECL_EXPORT QString batchLine(PMModel *model, pmkinds::Kind kind);
// One section: its start message and object names when it reports, the
// banner before the first object when comments are on, then each object's
// drop or create text exactly as the object gives it (between batch lines
// where batchLine says so).
Q_DECL_EXPORT QString sectionText(PMModel *model, pmkinds::Kind kind, bool drop, const MVCModelList &objects);
// The kinds whose objects a dialect with Words::codeInUseOrder writes in
// one run: views, procedures and triggers.
Q_DECL_EXPORT bool inUseOrder(pmkinds::Kind kind);
// The objects (views and stored code) each after those it uses: the
// objects named as words of its definition (case aside) and the objects
// of its uses, among the given ones; otherwise in the given order. A cycle
// is cut where it closes. Linear in the objects and their definitions.
Q_DECL_EXPORT MVCModelList useOrder(PMModel *model, const MVCModelList &objects);

} // namespace pmscript
