#pragma once
// Whether the matrix of direct costs is productive: whether every final product
// Y >= 0 can be made by some gross output X >= 0.
//
// For A >= 0 the test is the Hawkins-Simon condition: every leading principal
// minor of E - A is positive. The diagonal pivot of Jordan step k is the ratio
// of the leading minors of orders k + 1 and k, so the condition holds exactly
// when every pivot is positive. Column sums of A below 1 are enough for it but
// not needed: a productive A may have a column summing to more than 1.

#include "gross_output.h"

namespace balance {

enum class Productivity {
    Productive,
    NotProductive,
    NotApplicable, // A has a negative coefficient: the condition says nothing then
};

struct ProductivityVerdict {
    Productivity productivity = Productivity::NotApplicable;
    // With NotProductive: the first Jordan step, from 0, whose pivot is not
    // positive; it is the step of sector failingStep. Otherwise -1.
    int failingStep = -1;
};

ProductivityVerdict JudgeProductivity(const GrossOutputDetails& details);

} // namespace balance
