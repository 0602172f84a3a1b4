#pragma once
// The pages and rows of a type definition (PMTypeDef) that the column
// and the domain dialogs share: the "Data Type" box and the argument
// editors of a data-type syntax, the Checks rows of limits, default,
// format, unit and case rules, and the Values page.

#include "PLWPropWidget.h"

#include <list>

class PLWValueList;
class PMDataType;
class PMModel;
class PMTypeDef;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QVBoxLayout;

namespace pmprop {

// The Checks rows a column and a domain share.
struct ValueChecks {
    QComboBox *defaultValue = nullptr;
    QLineEdit *minimum = nullptr;
    QLineEdit *maximum = nullptr;
    QLineEdit *format = nullptr;
    QLineEdit *unit = nullptr;
    QCheckBox *upperCase = nullptr;
    QCheckBox *lowerCase = nullptr;
    QCheckBox *restrictModify = nullptr;
};
// Default (offering the model's default-value keywords), Minimum, Maximum,
// Format and Unit, from row first on.
void valueRows(QTableWidget *grid, int first, PMTypeDef *typeDef, PMModel *model, ValueChecks *checks);
// Upper Case, Lower Case and Restrict Modify, from row first on.
void caseRows(QTableWidget *grid, int first, PMTypeDef *typeDef, ValueChecks *checks);
// Writes the shared rows back, texts trimmed.
void applyValueChecks(PMTypeDef *typeDef, const ValueChecks &checks);

// The data types of a model for a "Data Type" combo box: an empty entry,
// then each type's syntax; current is the type that has the given name.
QComboBox *dataTypeBox(QWidget *page, const std::list<PMDataType *> &types, const QString &name);
// The name of the chosen type: the stored name while the box shows what it
// showed at first (a stored type the list lacks is an entry of its own),
// else the list's name of the entry.
QString dataTypeNameOf(QComboBox *box, const std::list<PMDataType *> &types);
// Whether the box shows a stored type the list lacks.
bool showsStoredType(QComboBox *box);
// The type behind an entry of dataTypeBox, null for the empty entry.
PMDataType *dataTypeAt(const std::list<PMDataType *> &types, int boxIndex);
// The first name of that type (what the owner stores), empty for none.
QString dataTypeNameAt(const std::list<PMDataType *> &types, int boxIndex);
// The information text of that type: its description after the
// information icon; empty for none.
QString dataTypeInformationAt(const std::list<PMDataType *> &types, int boxIndex);

// The argument editors of PMPropTypeArgs; each is null while the syntax
// lacks its placeholder.
struct ArgEditors {
    QGroupBox *box = nullptr;
    QLineEdit *length = nullptr;
    QLineEdit *precision1 = nullptr;
    QLineEdit *precision2 = nullptr;
    QLineEdit *scale = nullptr;
};

} // namespace pmprop

// The argument editors of a data-type syntax: an "Arguments" group with
// bold labels for the text and one integer line per placeholder n, p, q, s
// inside the parentheses, each holding the stored argument. Applying writes
// the editors' texts (untrimmed); an argument the syntax lacks is emptied,
// or kept as stored when keepAbsent.
class Q_DECL_EXPORT PMPropTypeArgs : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropTypeArgs(PMTypeDef *typeDef, bool keepAbsent, QWidget *parent);
    ~PMPropTypeArgs() override;
    const pmprop::ArgEditors &getEditors() const { return editors; }
public slots:
    void slotApply() override;
    // Deletes the old group and builds the one of syntax.
    virtual void slotDataTypeSyntax(const QString &syntax);
private:
    PMTypeDef *typeDef = nullptr;
    bool keepAbsent = false;
    QVBoxLayout *layout = nullptr;
    pmprop::ArgEditors editors;
};

// The Values page: the allowed values, filling the page.
class Q_DECL_EXPORT PMPropTypeValues : public PLWPropWidget
{
    Q_OBJECT
public:
    PMPropTypeValues(PMTypeDef *typeDef, QWidget *parent);
    ~PMPropTypeValues() override;
    PLWValueList *getList() const { return list; }
public slots:
    void slotApply() override;
private:
    PMTypeDef *typeDef = nullptr;
    PLWValueList *list = nullptr;
};
