#ifndef PMMODEL_H
#define PMMODEL_H

#include "MVCModelFile.h"

class MVCContainer;

// The physical model document. So far only what the factories and the
// containers need: a model file that knows the container it was made for.
class Q_DECL_EXPORT PMModel : public MVCModelFile
{
    Q_OBJECT
public:
    explicit PMModel(MVCContainer *container);
    ~PMModel() override;

    MVCContainer *getContainer() const { return m_container; }

private:
    MVCContainer *m_container;
};

#endif
