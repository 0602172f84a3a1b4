#pragma once
// The state of one reverse-engineering run of a physical model; it carries
// the model's logger ("model") for as long as the model lives.

#include <QtGlobal>

namespace qzwidgets {
class Logger;
}

class Q_DECL_EXPORT PMReverseState
{
public:
    PMReverseState();
    ~PMReverseState();
    PMReverseState(const PMReverseState &) = delete;
    PMReverseState &operator=(const PMReverseState &) = delete;

    qzwidgets::Logger *log() const { return logger; }

private:
    qzwidgets::Logger *logger;
};
