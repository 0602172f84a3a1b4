#include "DEditorLink.h"

DEditorLink::~DEditorLink() = default;
