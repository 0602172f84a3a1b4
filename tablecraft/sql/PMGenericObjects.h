#pragma once
// The objects of a dialect whose texts are all the generic writer's
// (PMSqlWriter, through the model's writer): a plug-in declares its classes
// over these, with Q_OBJECT (their class names are the tags of their
// elements in the model file) and the bases' constructors, and defines
// nothing of them:
//
//     class SQL92Column : public PMGenericColumn
//     {
//         Q_OBJECT
//     public:
//         using PMGenericColumn::PMGenericColumn;
//     };
//     class SQL92Table : public PMGenericTable<SQL92Column, SQL92Index, SQL92Key>
//     { ... using PMGenericTable::PMGenericTable; };

#include "MVCContainer.h"
#include "PMColumn.h"
#include "PMKey.h"
#include "PMSqlWriter.h"
#include "PMTableNormal.h"

#include <type_traits>

// A column written by the model's writer.
class PMGenericColumn : public PMColumn
{
public:
    using PMColumn::PMColumn;
    QString getSQLCreate(bool) override { return PMSqlWriter::of(getModel()).columnLine(this); }
};

// A key written by the model's writer (inTable: the bare clause inside
// CREATE TABLE; else ALTER TABLE), with every foreign-key option.
class PMGenericKey : public PMKey
{
public:
    using PMKey::PMKey;
    QString getSQLCreate(bool inTable) override { return PMSqlWriter::of(getModel()).keyCreate(this, inTable); }
    QString getSQLDrop(bool) override { return PMSqlWriter::of(getModel()).keyDrop(this); }
    bool hasOnDeleteOption() override { return true; }
    bool hasOnUpdateOption() override { return true; }
    bool hasMatchOption() override { return true; }
};

// A table (Table: PMTableNormal or PMTableDerived) whose new columns,
// indexes and keys (Key void: the library's) are of the dialect's classes.
template <class Column, class Index, class Key, class Table = PMTableNormal>
class PMGenericTable : public Table
{
public:
    using Table::Table;
    using Table::getNewKey;
    PMColumn *getNewColumn() override { return Table::filed(new Column(this, nullptr), this->getFolderColumns()); }
    PMIndex *getNewIndex() override { return Table::filed(new Index(this, nullptr), this->getFolderIndexs()); }
    PMKey *getNewKey() override
    {
        if constexpr (std::is_void_v<Key>)
            return Table::getNewKey();
        else
            return Table::filed(new Key(this), this->getFolderKeys());
    }
};
