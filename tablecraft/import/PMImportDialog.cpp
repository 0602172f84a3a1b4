/*
 * Builds and runs the import's choice of a source project, a target project, the tables of each
 * and a commit point. setProjects fills both combo boxes with an empty entry and then every
 * SQLConnection project, and stores as item data the project's position in the projects list. When
 * the user picks an entry, fill connects the project if needed, lists its tables in the matching
 * PMNameSelect tab and keeps their catalogue names in sourceNames or targetNames in the same
 * order. Any failure is shown in the red problem label. The getters read the chosen projects back
 * through projectAt, and chosen maps the selected table texts back to those catalogue names.
 */
#include "PMImportDialog.h"

#include "PMModel.h"
#include "PMNameSelect.h"
#include "QTConnection.h"
#include "SQLConnection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// model is the reader of table names used when a chosen project holds no PMModel of its own.
PMImportDialog::PMImportDialog(PMModel *model, QWidget *parent, const char *name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), model(model)
{
    setObjectName(QString::fromLatin1(name ? name : "PMImportDialog"));
    setModal(modal);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("PLWImportDialogLayout"));
    grid->setContentsMargins(11, 11, 11, 11);
    grid->setSpacing(6);

    auto *buttons = new QVBoxLayout;
    buttons->setObjectName(QStringLiteral("Layout5"));
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    buttonOk = new QPushButton(this);
    buttonOk->setObjectName(QStringLiteral("buttonOk"));
    buttonOk->setAutoDefault(true);
    buttonOk->setDefault(true);
    buttonCancel = new QPushButton(this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttonCancel->setAutoDefault(true);
    commitLabel = new QLabel(this);
    commitBox = new QSpinBox(this);
    // The commit point can range from 0 to 100000 and starts at 10000. getCommitPoint returns the
    // box's value unchanged.
    commitBox->setRange(0, 100000);
    commitBox->setSingleStep(1);
    commitBox->setValue(10000);
    buttons->addWidget(buttonOk);
    buttons->addWidget(buttonCancel);
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(commitLabel);
    buttons->addWidget(commitBox);
    // The button column spans rows 0 and 1 of grid column 1. The tabs sit at (0,0), the combo row
    // at (1,0), and the problem label takes row 2 across both columns.
    grid->addLayout(buttons, 0, 1, 2, 1);

    pdialog = new QTabWidget(this);
    pdialog->setObjectName(QStringLiteral("pdialog"));
    const QIcon icon(QStringLiteral(":/Table16x16.png"));
    // Both lists start empty. Only fill puts table names into them.
    sourceList = new PMNameSelect({}, icon, pdialog);
    targetList = new PMNameSelect({}, icon, pdialog);
    pdialog->addTab(sourceList, icon, QString());
    pdialog->addTab(targetList, icon, QString());
    grid->addWidget(pdialog, 0, 0);

    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("layout4"));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    textLabel1 = new QLabel(this);
    textLabel1->setObjectName(QStringLiteral("textLabel1"));
    pcomboBoxSource = new QComboBox(this);
    pcomboBoxSource->setObjectName(QStringLiteral("pcomboBoxSource"));
    textLabel1_2 = new QLabel(this);
    textLabel1_2->setObjectName(QStringLiteral("textLabel1_2"));
    pcomboBoxTarget = new QComboBox(this);
    pcomboBoxTarget->setObjectName(QStringLiteral("pcomboBoxTarget"));
    row->addWidget(textLabel1);
    row->addWidget(pcomboBoxSource);
    row->addWidget(textLabel1_2);
    row->addWidget(pcomboBoxTarget);
    grid->addLayout(row, 1, 0);
    // Why a project's tables could not be listed.
    problem = new QLabel(this);
    problem->setObjectName(QStringLiteral("problem"));
    problem->setWordWrap(true);
    // Plain text keeps database error messages from being read as rich text.
    problem->setTextFormat(Qt::PlainText);
    problem->setStyleSheet(QStringLiteral("color: #b00000;"));
    problem->hide();
    grid->addWidget(problem, 2, 0, 1, 2);

    // languageChange must run after every labelled widget exists. Running it before resize lets
    // minimumSizeHint take the texts into account.
    languageChange();
    resize(QSize(592, 470).expandedTo(minimumSizeHint()));
    connect(buttonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // activated is sent only when the user chooses an entry, even the one already shown. Changing
    // the current index from code does not refill the lists.
    connect(pcomboBoxSource, &QComboBox::activated, this, &PMImportDialog::sourceConnectionChanged);
    connect(pcomboBoxTarget, &QComboBox::activated, this, &PMImportDialog::targetConnectionChanged);
}

PMImportDialog::~PMImportDialog() = default;

void PMImportDialog::languageChange()
{
    setWindowTitle(tr("MyDialog"));
    buttonOk->setText(tr("&OK"));
    buttonOk->setShortcut(QKeySequence());
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence());
    commitLabel->setText(tr("Commit point"));
    pdialog->setTabText(0, tr("Tables Source"));
    pdialog->setTabText(1, tr("Tables Target"));
    textLabel1->setText(tr("Source"));
    textLabel1_2->setText(tr("Target"));
}

void PMImportDialog::setProjects(const std::list<MVCModel *> &list)
{
    // Everything is reset, so a second call replaces the earlier projects instead of adding to
    // them.
    projects.clear();
    pcomboBoxSource->clear();
    pcomboBoxTarget->clear();
    // Entry 0 is the empty choice. Its data is -1, which projectAt turns into nullptr, so "no
    // project" can be chosen.
    pcomboBoxSource->addItem(QString(), -1);
    pcomboBoxTarget->addItem(QString(), -1);
    // Projects with no usable text are numbered in list order: the first becomes "Default1", the
    // next "Default2".
    int unnamed = 0;
    for (MVCModel *m : list) {
        // Models that are not SQLConnection are skipped, so combo positions and list positions can
        // differ. That is why each entry stores its own index into projects.
        auto *project = qobject_cast<SQLConnection *>(m);
        if (!project)
            continue;
        // A project without a name, a file or a data source has nothing to
        // be told apart by: it is numbered.
        const bool nameless = project->getName().isEmpty() && project->getFileName().isEmpty() && project->getDSN().isEmpty();
        // A project with some name, file or DSN still gets "DefaultN" when its list-view text
        // comes back empty.
        QString name = nameless ? QString() : project->getListViewItemText();
        if (name.isEmpty())
            name = QStringLiteral("Default") + QString::number(++unnamed);
        // at counts stored projects only. With three projects, combo entries 1 to 3 hold the data
        // 0 to 2.
        const int at = int(projects.size());
        projects.append(project);
        pcomboBoxSource->addItem(name, at);
        pcomboBoxTarget->addItem(name, at);
    }
}

SQLConnection *PMImportDialog::projectAt(QComboBox *combo, int index) const
{
    const int at = combo->itemData(index).toInt();
    // An index outside projects gives nullptr. projects holds QPointer, so a project deleted since
    // setProjects also comes back as nullptr.
    return at >= 0 && at < projects.size() ? projects.at(at).data() : nullptr;
}

SQLConnection *PMImportDialog::getSourceConnection() const
{
    return projectAt(pcomboBoxSource, pcomboBoxSource->currentIndex());
}

SQLConnection *PMImportDialog::getTargetConnection() const
{
    return projectAt(pcomboBoxTarget, pcomboBoxTarget->currentIndex());
}

void PMImportDialog::fill(QComboBox *combo, int index, PMNameSelect *list, QList<PMCatalogName> *names)
{
    // Index 0 is the empty entry and a negative index is no entry. Neither touches the list.
    if (index <= 0)
        return;
    SQLConnection *project = projectAt(combo, index);
    if (!project)
        return;
    const QString shown = combo->itemText(index);
    // An unconnected project gets one slotConnect(nullptr) attempt. If it is still not connected,
    // the message is shown and fill returns before the list or names change.
    if (!project->getConnection() || !project->getConnection()->getIsConnected()) {
        project->slotConnect(nullptr);
        if (!project->getConnection() || !project->getConnection()->getIsConnected()) {
            tell(tr("%1 could not be connected: its tables cannot be listed.").arg(shown));
            return;
        }
    }
    // The project's first PMModel reads the catalogue, so its dialect is used. Without one, the
    // dialog's model reads it.
    PMModel *reader = model;
    const MVCModelList models = project->getModels(QString(), QString(), QStringLiteral("PMModel"), -1);
    if (!models.empty())
        if (auto *first = qobject_cast<PMModel *>(models.front()))
            reader = first;
    QTConnection *connection = project->getConnection();
    QStringList errors;
    const QMetaObject::Connection watch = connect(connection, &QTConnection::errorMessage, this, [&errors](const QSqlError *e) {
        if (e)
            errors << (e->databaseText().trimmed().isEmpty() ? e->text() : e->databaseText().trimmed());
    });
    QStringList tables = reader->getTableNames(connection);
    if (!errors.isEmpty()) {
        // The dialect's catalogue does not fit this data source (a model of
        // another database): the driver's own catalogue lists its tables.
        const qsizetype failed = errors.size();
        // The qualified call runs PMModel's own getTableNames and not a dialect's override. The
        // earlier errors are dropped only if this call adds none and finds tables. For example,
        // one error from the dialect, then no new error and 5 tables, means no message is shown.
        tables = reader->PMModel::getTableNames(connection);
        if (errors.size() == failed && !tables.isEmpty())
            errors.clear();
    }
    disconnect(watch);
    // Only the last error is shown. An empty text hides the label.
    if (!errors.isEmpty())
        tell(tr("The tables of %1 could not be read: %2").arg(shown, errors.last()));
    else
        tell(QString());
    // names is rebuilt in the order of tables, so entry i matches item i of the list. chosen
    // relies on that order.
    names->clear();
    for (const QString &text : tables)
        names->append(reader->getCatalogName(text));
    list->updateItems(tables);
}

void PMImportDialog::tell(const QString &text)
{
    problem->setText(text);
    // The label is visible exactly when it has text, so tell(QString()) clears an earlier problem.
    problem->setVisible(!text.isEmpty());
}

QString PMImportDialog::getProblem() const { return problem->text(); }

// Both slots share fill and pass their own combo, list and name store.
void PMImportDialog::sourceConnectionChanged(int index) { fill(pcomboBoxSource, index, sourceList, &sourceNames); }
void PMImportDialog::targetConnectionChanged(int index) { fill(pcomboBoxTarget, index, targetList, &targetNames); }

QStringList PMImportDialog::getSelectedSource() const { return sourceList->getSelected(); }
QStringList PMImportDialog::getSelectedTarget() const { return targetList->getSelected(); }

QList<PMCatalogName> PMImportDialog::chosen(const PMNameSelect *list, const QList<PMCatalogName> &names)
{
    QList<PMCatalogName> out;
    const QStringList items = list->getItems();
    const QStringList selected = list->getSelected();
    // Items and selection are walked together in item order, and each match moves on to the next
    // selected text. With items A, B, C and selection A, C: i=0 matches (names[0]), i=1 does not,
    // i=2 matches (names[2]). Past the end of names, the item text is parsed instead.
    for (qsizetype i = 0, s = 0; i < items.size() && s < selected.size(); ++i)
        if (items.at(i) == selected.at(s)) {
            out.append(i < names.size() ? names.at(i) : PMCatalogName::parse(items.at(i)));
            ++s;
        }
    return out;
}

QList<PMCatalogName> PMImportDialog::getSelectedSourceNames() const { return chosen(sourceList, sourceNames); }
QList<PMCatalogName> PMImportDialog::getSelectedTargetNames() const { return chosen(targetList, targetNames); }

int PMImportDialog::getCommitPoint() const { return commitBox->value(); }
