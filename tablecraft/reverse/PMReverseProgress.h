#pragma once
// The progress of a long step of reverse engineering (the foreign keys of a
// run's tables), as the builders see it: a label and a count of items, an
// advance per item that answers whether to go on. The model's default shows
// a window-modal progress dialog over its editor and lets the window work
// at an advance, at most at the screen's rate; tests and headless callers give their own
// (PMModel::setReverseProgress).

#include <QString>
#include <QtGlobal>

#include <memory>

class QWidget;

class Q_DECL_EXPORT PMReverseProgress
{
public:
    virtual ~PMReverseProgress() = default;
    virtual void start(const QString &label, int total) = 0;
    // done items of the total are finished; false once the user asked to
    // stop.
    virtual bool advance(int done) = 0;
    virtual void finish() = 0;

    // The default: a progress dialog with a Cancel button over parent.
    static std::unique_ptr<PMReverseProgress> dialog(QWidget *parent);
};
