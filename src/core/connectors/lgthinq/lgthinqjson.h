#pragma once

#include "core/model/jsonlenient.h"

// LG's answers are read with the model's lenient readers; the path reader keeps its name here for what
// reads a ThinQ answer from outside the connector.
namespace domila::lgthinq {

using lenient::memberAt;

} // namespace domila::lgthinq
