#pragma once
// The object kinds of the model that come with their own classes. Until a
// kind's class exists no factory can make one of it, so the model treats its
// factory's answer as null and the window leaves the kind's commands off.

#if __has_include("PMTableNormal.h")
#include "PMTableNormal.h"
#endif
#if __has_include("PMTableDerived.h")
#include "PMTableDerived.h"
#endif
#if __has_include("PMView.h")
#include "PMView.h"
#endif
#if __has_include("PMReference.h")
#include "PMReference.h"
#endif
#if __has_include("PMInherit.h")
#include "PMInherit.h"
#endif
#if __has_include("PMDomain.h")
#include "PMDomain.h"
#endif
#if __has_include("PMRule.h")
#include "PMRule.h"
#endif
#if __has_include("PMProcedure.h")
#include "PMProcedure.h"
#endif
#if __has_include("PMFunction.h")
#include "PMFunction.h"
#endif
#if __has_include("PMTrigger.h")
#include "PMTrigger.h"
#endif
#if __has_include("PMSequence.h")
#include "PMSequence.h"
#endif

#include "DObject.h"

namespace pmkinds {

template <class T>
concept Defined = requires { sizeof(T); };

template <class T> MVCModel *asModel(T *object)
{
    if constexpr (Defined<T>)
        return object;
    else
        return nullptr;
}

template <class T> DObject *asObject(T *object)
{
    if constexpr (Defined<T>)
        return object;
    else
        return nullptr;
}

// A model known to be of class T (or derived), as a T; null while T does
// not exist.
template <class T> T *downcast(MVCModel *model)
{
    if constexpr (Defined<T>)
        return static_cast<T *>(model);
    else
        return nullptr;
}

} // namespace pmkinds
