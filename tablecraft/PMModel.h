#ifndef PMMODEL_H
#define PMMODEL_H

#include <QObject>

class MVCContainer;

// The physical model document. Only the part the factory interface needs
// so far: a model knows the container it was made for.
class Q_DECL_EXPORT PMModel : public QObject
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
