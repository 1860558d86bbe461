#pragma once
// A named parameter of a document, as the formula engine sees it.

#include <string>
#include <vector>

namespace kurvex {

/// One parameter: its name (a single letter in documents) and its current value.
struct Parameter {
    std::string name;
    double value = 0.0;
};

/// The document's parameters in document order.
using ParameterList = std::vector<Parameter>;

} // namespace kurvex
