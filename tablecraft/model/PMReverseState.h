#pragma once
// The state of a physical model's reverse-engineering runs: the layout
// cursor of new boxes (kept from one run to the next), the selections, the
// control thread, the progress dialogs and counts of the current run, and
// the model's logger ("model") for as long as the model lives.

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QtGlobal>

#include "PMCatalogQuery.h"
#include "PMReverseEvents.h"
#include "SqlExt.h"

#include <QSet>

#include <memory>

namespace qzwidgets {
class Logger;
}
class PMReverseProgress;
class PMTableBase;
class PMThreadControl;
class QProgressDialog;
class QTConnection;

class Q_DECL_EXPORT PMReverseState
{
public:
    PMReverseState();
    ~PMReverseState();
    PMReverseState(const PMReverseState &) = delete;
    PMReverseState &operator=(const PMReverseState &) = delete;

    qzwidgets::Logger *log() const { return logger; }
    // Disposes of the progress dialogs (later, so one may still be
    // emitting) and sets the counts to 0.
    void doReset();

    // Layout of new boxes.
    int margin = 20;
    int cursorX = 20;
    int cursorY = 20;
    int wrapWidth = 1000;
    int nextRowY = 20;
    QRectF lastRect;
    // The point of the next box (a new row once the cursor has passed the
    // wrap width), and the cursor moved past a box placed there.
    QPoint nextPoint();
    void place(const QRectF &box);

    QStringList selected[ReverseKindCount];
    QTConnection *connection = nullptr;
    QMap<ObjectType, QStringList> namesByKind;
    // The parts of every name a reader listed, by its text.
    QHash<QString, PMCatalogName> catalogNames;
    PMThreadControl *control = nullptr;
    QPointer<QProgressDialog> progress[ReverseKindCount];
    int created[ReverseKindCount] = {};
    // What the current run could not read: the names whose load failed, by
    // kind, and the tables whose foreign keys were not read.
    QStringList failed[ReverseKindCount];
    QStringList failedReferences;
    // The objects the current run reported as not read (PMModel::reportNotRead).
    int notRead = 0;
    void clearFailures();
    bool hasFailures() const;
    // The tables made by the current run, and their boxes by name.
    QList<QPointer<PMTableBase>> runTables;
    // The columns of the run's schemas, read with one catalogue call per
    // schema: the tables of the run per schema key (catalog and schema),
    // the schema keys read so far, and the columns not yet taken, by table
    // key (schema key and table). Tables whose rows were not plain (a
    // column named twice) are read on their own.
    QHash<QString, int> runTablesPerSchema;
    QSet<QString> columnSchemasRead;
    QHash<QString, QList<sqlext::CatalogField>> runColumns;
    QSet<QString> runColumnsUnsure;
    void clearRunColumns();
    // The progress of the foreign keys' reading given by the caller, or null.
    PMReverseProgress *referencesProgress = nullptr;
    bool running = false;
    bool cancelled = false;
    // The run's time for creating objects in one turn of the event loop
    // (0: one object a turn).
    int turnBudgetMs = 0;
    // Each catalogue statement of the run prepared once.
    std::unique_ptr<PMCatalogReuse> catalogReuse;
    // Set while the model is being destroyed: events only release.
    bool destroying = false;

private:
    qzwidgets::Logger *logger;
};
