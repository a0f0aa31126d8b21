#pragma once
// Readable names for value-parameterised tests: a case's `what` text with
// everything but letters and digits turned into underscores.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace cookery::testing {

inline std::string test_name_from(const std::string& text) {
    std::string n;
    for (char c : text) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n.empty() ? "case" : n;
}

// For INSTANTIATE_TEST_SUITE_P(..., CaseName()) over cases with a `what` field.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return test_name_from(info.param.what);
    }
};

}  // namespace cookery::testing
