// SPDX-License-Identifier: MIT
#include "BoundedCounts.h"

#include "BigCountTables.h"
#include "BigIntegers.h"
#include "BigMemory.h"
#include "Cancellation.h"
#include "Checked.h"

#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_vec.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace {

// FLINT's 0, a small value held in the fmpz itself.
const fmpz Zero = 0;

// N read from its decimal digits; anything else throws.
void ReadN(fmpz* Value, std::string_view Text)
{
    const bool digits = !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits || Text.size() > size_t{MaxBoundedDigits})
        ThrowRangeError();
    const std::string text(Text);
    if (fmpz_set_str(Value, text.c_str(), 10) != 0)
        ThrowRangeError();
}

TBoundedDegrees DegreesOf(std::span<const TSizeBound> Sizes)
{
    TBoundedDegrees degrees;
    std::set<int32_t> seen;
    for (const TSizeBound& bound : Sizes) {
        if (bound.Size < 1 || !seen.insert(bound.Size).second)
            ThrowRangeError();
        // Sums past the limits are kept at the largest value, to be refused.
        if (bound.Most < 0)
            degrees.Unlimited = CheckedNarrow(std::min<TWideInt>(TWideInt{degrees.Unlimited} + bound.Size, INT64_MAX));
        else
            degrees.Limited = CheckedNarrow(
                std::min<TWideInt>(TWideInt{degrees.Limited} + TWideInt{bound.Most} * bound.Size, INT64_MAX));
    }
    return degrees;
}

// The coefficient of x^N in P / Q, N >= 0, Q(0) = 1, by halving N a binary
// digit at a time: Q(x) Q(-x) is even, V(x^2), and of P(x) Q(-x) the
// coefficients of the parity of N's last digit make the next P.
void CoefficientOfRatio(fmpz* Result, const fmpz* N, TBigVector& P, int64_t PLength, TBigVector& Q)
{
    const int64_t qLength = Q.Length();
    TBigVector negated(qLength);
    // P's length tends to below Q's as the halvings go.
    TBigVector product(std::max(PLength, qLength) + qLength - 1);
    TBigVector square(2 * qLength - 1);
    const auto bits = static_cast<int64_t>(fmpz_bits(N));
    for (int64_t bit = 0; bit < bits && PLength > 0; ++bit) {
        ThrowIfCancelled();
        fmpz* const q = Q.Stretch(0, qLength);
        fmpz* const minus = negated.Stretch(0, qLength);
        for (int64_t i = 0; i < qLength; ++i) {
            if (i % 2 == 0)
                fmpz_set(minus + i, q + i);
            else
                fmpz_sub(minus + i, &Zero, q + i);
        }
        const int64_t productLength = PLength + qLength - 1;
        fmpz* const u = product.Stretch(0, productLength);
        fmpz* const p = P.Stretch(0, P.Length());
        // FLINT's product takes the longer factor first.
        if (PLength >= qLength)
            _fmpz_poly_mul(u, p, PLength, minus, qLength);
        else
            _fmpz_poly_mul(u, minus, qLength, p, PLength);
        fmpz* const v = square.Stretch(0, 2 * qLength - 1);
        _fmpz_poly_mul(v, q, qLength, minus, qLength);
        const int64_t odd = fmpz_tstbit(N, static_cast<ulong>(bit));
        const int64_t nextLength = std::min((productLength - odd + 1) / 2, P.Length());
        for (int64_t i = 0; i < nextLength; ++i)
            fmpz_set(p + i, u + 2 * i + odd);
        for (int64_t i = nextLength; i < PLength; ++i)
            fmpz_zero(p + i);
        PLength = nextLength;
        for (int64_t i = 0; i < qLength; ++i)
            fmpz_set(q + i, v + 2 * i);
    }
    // N's digits all read: the coefficient of x^0, as Q(0) = 1.
    if (PLength > 0)
        fmpz_set(Result, P[0]);
    else
        fmpz_zero(Result);
}

// The coefficient of x^N in P / Q by halving, P and Q made anew from Sizes.
void HalvingCount(fmpz* Result, const fmpz* N, std::span<const TSizeBound> Sizes, const TBoundedDegrees& Degrees)
{
    // Q = prod (1 - x^s), multiplied in one factor at a time, downwards.
    TBigVector Q(Degrees.Unlimited + 1);
    fmpz_one(Q[0]);
    int64_t degree = 0;
    fmpz* const q = Q.Stretch(0, Q.Length());
    for (const TSizeBound& bound : Sizes) {
        ThrowIfCancelled();
        if (bound.Most >= 0)
            continue;
        degree += bound.Size;
        for (int64_t i = degree; i >= bound.Size; --i)
            fmpz_sub(q + i, q + i, q + i - bound.Size);
    }
    // P = prod (1 + x^s + ... + x^(c s)): times 1 - x^((c+1) s), then
    // divided by 1 - x^s, a running sum with stride s, which leaves the top
    // s coefficients 0.
    int64_t widest = 0;
    for (const TSizeBound& bound : Sizes)
        widest = std::max<int64_t>(widest, bound.Size);
    TBigVector P(std::max(Degrees.Limited + 1 + widest, Q.Length()));
    fmpz_one(P[0]);
    degree = 0;
    fmpz* const p = P.Stretch(0, P.Length());
    for (const TSizeBound& bound : Sizes) {
        ThrowIfCancelled();
        if (bound.Most < 0)
            continue;
        const int64_t step = bound.Size;
        const int64_t span = (bound.Most + 1) * step;
        for (int64_t i = degree + span; i >= span; --i)
            fmpz_sub(p + i, p + i, p + i - span);
        degree += span;
        for (int64_t i = step; i <= degree; ++i)
            fmpz_add(p + i, p + i, p + i - step);
        degree -= step;
    }
    CoefficientOfRatio(Result, N, P, Degrees.Limited + 1, Q);
}

int64_t BitsOf(const fmpz* Value)
{
    return static_cast<int64_t>(fmpz_bits(Value));
}

// What halving a number of Bits binary digits takes: a multiplication of
// polynomials of deg Q + 1 terms a digit, whose coefficients grow to some d
// times Bits binary digits.
int64_t HalvingWork(const TBoundedDegrees& Degrees, int64_t d, int64_t Bits)
{
    return (Degrees.Unlimited + 1) * std::max<int64_t>(d, 1) * Bits * Bits;
}

// On a residue class n = r + L t, L the least common multiple of the sizes
// without a limit (d of them), every root of unity among the poles of P / Q
// takes one value, so the count is a polynomial in t of degree below d, from
// where n passes deg P - deg Q on. Its values at d points t0 .. t0 + d - 1,
// each counted by halving a number near L d, give it at t = (N - r) / L by
// Lagrange's formula:
//   (d-1)! f(t) = sum over i of (-1)^(d-1-i) C(d-1, i) f(t0 + i) prod over
//                 j != i of (t - t0 - j).
class TResidueClass {
public:
    TResidueClass(const fmpz* N, std::span<const TSizeBound> Sizes, const TBoundedDegrees& Degrees) : Numbers(5)
    {
        fmpz* const L = Numbers[0];
        fmpz_one(L);
        for (const TSizeBound& bound : Sizes) {
            if (bound.Most >= 0)
                continue;
            ++Unlimited;
            fmpz_set_si(Numbers[1], bound.Size);
            fmpz_lcm(L, L, Numbers[1]);
        }
        fmpz_fdiv_qr(Numbers[2], Numbers[3], N, L);
        // The first point whose n passes deg P - deg Q.
        const int64_t floor = std::max<int64_t>(Degrees.Limited - Degrees.Unlimited + 1, 0);
        while (fmpz_cmp_si(Point(First), floor) < 0)
            ++First;
        PointBits = BitsOf(Point(First + Unlimited)) + 1;
        Usable = Unlimited > 0 && fmpz_cmp_si(Numbers[2], First + Unlimited) >= 0;
    }

    // True when N lies past the points, which it is then read from.
    bool Usable = false;
    int64_t Unlimited = 0;
    int64_t First = 0;
    int64_t PointBits = 0;

    // r + L t, for a while.
    [[nodiscard]] const fmpz* Point(int64_t T)
    {
        fmpz_mul_si(Numbers[4], Numbers[0], T);
        fmpz_add(Numbers[4], Numbers[4], Numbers[3]);
        return Numbers[4];
    }
    // t = (N - r) / L.
    [[nodiscard]] const fmpz* Target() { return Numbers[2]; }

private:
    TBigVector Numbers;
};

void InterpolatedCount(fmpz* Result, TResidueClass& Class, std::span<const TSizeBound> Sizes,
                       const TBoundedDegrees& Degrees)
{
    const int64_t d = Class.Unlimited;
    const int64_t t0 = Class.First;
    TBigVector values(d);
    for (int64_t i = 0; i < d; ++i)
        HalvingCount(values[i], Class.Point(t0 + i), Sizes, Degrees);
    // C(d-1, i), kept as i runs, and the products of t - t0 - j.
    TBigVector work(4);
    fmpz* const sum = work[0];
    fmpz* const binomial = work[1];
    fmpz* const term = work[2];
    fmpz* const factor = work[3];
    fmpz_one(binomial);
    for (int64_t i = 0; i < d; ++i) {
        fmpz_mul(term, values[i], binomial);
        for (int64_t j = 0; j < d; ++j) {
            if (j == i)
                continue;
            fmpz_sub_ui(factor, Class.Target(), static_cast<ulong>(t0 + j));
            fmpz_mul(term, term, factor);
        }
        if ((d - 1 - i) % 2 == 0)
            fmpz_add(sum, sum, term);
        else
            fmpz_sub(sum, sum, term);
        fmpz_mul_si(binomial, binomial, d - 1 - i);
        fmpz_divexact_si(binomial, binomial, i + 1);
    }
    fmpz_fac_ui(factor, static_cast<ulong>(d - 1));
    fmpz_divexact(Result, sum, factor);
}

// The work of the cheaper way, and whether that is the interpolation.
struct TWay {
    int64_t Work = 0;
    bool Interpolate = false;
};

TWay CheaperWay(const fmpz* N, TResidueClass& Class, const TBoundedDegrees& Degrees)
{
    const int64_t d = Class.Unlimited;
    const TWay halving{HalvingWork(Degrees, d, BitsOf(N)), false};
    if (!Class.Usable)
        return halving;
    const TWay interpolation{d * HalvingWork(Degrees, d, Class.PointBits), true};
    return interpolation.Work < halving.Work ? interpolation : halving;
}

// The work of the count of N into Sizes, 0 for N below 0, which has none;
// sizes beyond the limits throw.
int64_t WorkOf(const fmpz* N, std::span<const TSizeBound> Sizes)
{
    const TBoundedDegrees degrees = DegreesOf(Sizes);
    if (degrees.Unlimited > MaxBoundedDegree || degrees.Limited > MaxBoundedNumerator)
        ThrowRangeError();
    if (fmpz_sgn(N) < 0)
        return 0;
    TResidueClass residues(N, Sizes, degrees);
    return std::max<int64_t>(CheaperWay(N, residues, degrees).Work, 1);
}

void BoundedCountOf(fmpz* Result, const fmpz* N, std::span<const TSizeBound> Sizes)
{
    if (WorkOf(N, Sizes) > MaxBoundedWork)
        ThrowRangeError();
    fmpz_zero(Result);
    if (fmpz_sgn(N) < 0)
        return;
    const TBoundedDegrees degrees = DegreesOf(Sizes);
    TResidueClass residues(N, Sizes, degrees);
    if (CheaperWay(N, residues, degrees).Interpolate)
        InterpolatedCount(Result, residues, Sizes, degrees);
    else
        HalvingCount(Result, N, Sizes, degrees);
}

} // namespace

std::string BoundedCount(std::string_view N, std::span<const TSizeBound> Sizes)
{
    const TBigMemoryScope memory;
    TBigVector values(2);
    ReadN(values[0], N);
    BoundedCountOf(values[1], values[0], Sizes);
    return Decimal(values[1]);
}

int64_t BoundedWork(std::string_view N, std::span<const TSizeBound> Sizes)
{
    const TBigMemoryScope memory;
    TBigVector value(1);
    ReadN(value[0], N);
    return WorkOf(value[0], Sizes);
}

namespace {

// One count of a bounded listing's plan: Sign times the count of
// (N - Offset) / Divisor into Sizes, 0 where that is no whole number >= 0.
struct TBoundedTerm {
    int32_t Sign = 1;
    std::vector<TSizeBound> Sizes;
    int64_t Offset = 0;
    int64_t Divisor = 1;
};

// A bounded listing's count of N as a sum of counts into sizes; none when
// the listing holds no partition of any N.
struct TBoundedPlan {
    std::vector<TBoundedTerm> Terms;
};

constexpr int64_t Unbounded = std::numeric_limits<int32_t>::max();

TSizeBound SizeBoundOf(const TPartRule& Rule, int32_t Size)
{
    const int32_t most = Rule.MostOf(Size);
    return {Size, most == TPartRule::NoLimit ? -1 : int64_t{most}};
}

// The sizes from Low to High that Rule allows, each with the most times it
// may appear there; a set's sizes are read from the set, so High may be
// unbounded for it, not for any or odd sizes (their sums are measured first).
std::vector<TSizeBound> AllowedSizes(const TPartRule& Rule, int64_t Low, int64_t High)
{
    std::vector<TSizeBound> sizes;
    if (Rule.Sizes() == TPartRule::TSizes::FromSet) {
        for (const int32_t size : Rule.Set())
            if (size >= Low && size <= High)
                sizes.push_back(SizeBoundOf(Rule, size));
        return sizes;
    }
    for (int64_t size = std::max<int64_t>(Low, 1); size <= High; ++size)
        if (Rule.Allows(static_cast<int32_t>(size)))
            sizes.push_back(SizeBoundOf(Rule, static_cast<int32_t>(size)));
    return sizes;
}

// The sums deg Q and deg P of the sizes from Low to High that Rule allows,
// measured without a list of them for any or odd sizes.
TBoundedDegrees AllowedDegrees(const TPartRule& Rule, int64_t Low, int64_t High)
{
    Low = std::max<int64_t>(Low, 1);
    if (Low > High)
        return {};
    if (Rule.Sizes() == TPartRule::TSizes::FromSet)
        return DegreesOf(AllowedSizes(Rule, Low, High));
    // Every allowed size takes the same most times: distinct, --times M, or any.
    const int64_t step = Rule.Sizes() == TPartRule::TSizes::Odd ? 2 : 1;
    const int64_t first = step == 2 && Low % 2 == 0 ? Low + 1 : Low;
    if (first > High)
        return {};
    const int64_t last = High - (High - first) % step;
    const TWideInt sum = TWideInt{(last - first) / step + 1} * (first + last) / 2;
    const int32_t most = Rule.MostOf(static_cast<int32_t>(first));
    const auto clamp = [](TWideInt value) { return CheckedNarrow(std::min<TWideInt>(value, INT64_MAX)); };
    if (most == TPartRule::NoLimit)
        return {clamp(sum), 0};
    return {0, clamp(sum * most)};
}

TBoundedDegrees Widest(const TBoundedDegrees& A, const TBoundedDegrees& B)
{
    return {std::max(A.Unlimited, B.Unlimited), std::max(A.Limited, B.Limited)};
}

// What the plan of a listing counts, before its sizes are listed.
enum class TBoundedKind {
    None,
    // All partitions from a set with no bound, or exactly K parts, or
    // largest part K, with no other constraint: one count.
    Plain,
    // A largest part bounded above (a bound, K, or a set's largest size),
    // perhaps below, and the smallest part bounded, any rule on the sizes
    // and their repeats.
    ByLargest,
    // A number of parts bounded (a range, or K), any or odd sizes, distinct
    // or not, the smallest part bounded perhaps.
    ByParts,
};

// The listing rebuilt from the fields these counts know: one that carries
// anything more is not equal to it.
bool HasOnlyKnownFields(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    TListing known;
    known.N = Listing.N;
    known.Mode = Listing.Mode;
    known.K = Listing.K;
    switch (rule.Sizes()) {
    case TPartRule::TSizes::Any:
        known.Rule = rule.Distinct() ? TPartRule::DistinctParts() : TPartRule();
        break;
    case TPartRule::TSizes::Odd:
        known.Rule = TPartRule::Odd(rule.Distinct());
        break;
    case TPartRule::TSizes::FromSet: {
        std::vector<TPartRule::TSizeLimit> items;
        const std::vector<int32_t>& limits = rule.SetLimits();
        for (size_t i = 0; i < rule.Set().size(); ++i)
            items.push_back({rule.Set()[i], limits.empty() ? 0 : limits[i]});
        known.Rule = limits.empty() ? TPartRule::FromSet(rule.Set(), rule.Distinct())
                                    : TPartRule::FromSetWithLimits(std::move(items), rule.Distinct());
        break;
    }
    }
    known.Rule = known.Rule.WithTimes(rule.Times())
                     .WithParts(rule.Parts())
                     .WithLargest(rule.Largest())
                     .WithSmallest(rule.Smallest());
    return known == Listing;
}

TBoundedKind KindOf(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    if (HasOnlyModeAndRule(Listing)) {
        switch (Listing.Mode) {
        case TListingMode::All:
            return rule.Sizes() == TPartRule::TSizes::FromSet ? TBoundedKind::Plain : TBoundedKind::None;
        case TListingMode::WithKParts:
            return rule.Sizes() == TPartRule::TSizes::FromSet ? TBoundedKind::None : TBoundedKind::Plain;
        case TListingMode::WithMaxPartK:
            return TBoundedKind::Plain;
        }
        return TBoundedKind::None;
    }
    if (!HasOnlyKnownFields(Listing))
        return TBoundedKind::None;
    const bool partsBounded = Listing.Mode == TListingMode::WithKParts || !rule.Parts().IsAny();
    const bool largestBounded = Listing.Mode == TListingMode::WithMaxPartK || rule.Largest().High < Unbounded ||
                                rule.Sizes() == TPartRule::TSizes::FromSet;
    // Both bounded: N is at most their product, which the listing counts
    // themselves reach.
    if (partsBounded && largestBounded)
        return TBoundedKind::None;
    if (largestBounded)
        return rule.Parts().IsAny() ? TBoundedKind::ByLargest : TBoundedKind::None;
    if (partsBounded && !rule.LimitsRepeats() && rule.Largest().IsAny())
        return TBoundedKind::ByParts;
    return TBoundedKind::None;
}

// The smallest part's bounds as sizes from: a partition of N >= 1 with its
// smallest part from A to B has every part from A on, less those with
// every part from B + 1 on; no second term when B is unbounded.
struct TFloors {
    int64_t Low = 1;
    std::optional<int64_t> Above;
};

TFloors FloorsOf(const TPartRule& Rule)
{
    const TBounds smallest = Rule.Smallest();
    TFloors floors;
    floors.Low = std::max<int64_t>(smallest.Low, 1);
    if (smallest.High < Unbounded)
        floors.Above = int64_t{smallest.High} + 1;
    return floors;
}

// The largest part's bounds: from Low to High.
struct TCeilings {
    int64_t Low = 1;
    int64_t High = Unbounded;
};

TCeilings CeilingsOf(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    TCeilings ceilings;
    ceilings.Low = std::max<int64_t>(rule.Largest().Low, 1);
    ceilings.High = rule.Largest().High;
    // Largest part K within the rule's bounds on it.
    if (Listing.Mode == TListingMode::WithMaxPartK) {
        ceilings.Low = std::max<int64_t>(ceilings.Low, Listing.K);
        ceilings.High = std::min<int64_t>(ceilings.High, Listing.K);
    }
    if (rule.Sizes() == TPartRule::TSizes::FromSet)
        ceilings.High = std::min<int64_t>(ceilings.High, rule.Set().empty() ? 0 : rule.Set().front());
    return ceilings;
}

// Partitions with their largest part from C to D and every part from A on:
// those with every part from A to D, less those with every part from A to
// C - 1. Where C = D, one count: the part D taken off leaves N - D in parts
// from A to D, D itself once less often.
template <typename Each>
void ForLargestTerms(const TCeilings& Ceilings, int64_t A, int32_t Sign, Each&& Term)
{
    if (Ceilings.Low == Ceilings.High) {
        Term(Sign, A, Ceilings.High, true);
        return;
    }
    Term(Sign, A, Ceilings.High, false);
    Term(-Sign, A, Ceilings.Low - 1, false);
}

// Exactly K parts, any or odd sizes, every part from A on: A - 1 taken off
// each (for odd parts the even number below the first odd size from A),
// then 1 off each as for K parts from 1, and K - i more off the i-th of
// distinct parts.
TBoundedTerm PartsTerm(const TPartRule& Rule, int64_t K, int64_t A, int32_t Sign)
{
    const bool odd = Rule.Sizes() == TPartRule::TSizes::Odd;
    const int64_t first = odd && A % 2 == 0 ? A + 1 : A;
    TBoundedTerm term;
    term.Sign = Sign;
    term.Sizes = AllowedSizes(TPartRule(), 1, K);
    const TWideInt offset = TWideInt{K} * first + (Rule.Distinct() ? TWideInt{K} * (K - 1) / 2 * (odd ? 2 : 1) : 0);
    term.Offset = CheckedNarrow(std::min<TWideInt>(offset, INT64_MAX));
    term.Divisor = odd ? 2 : 1;
    return term;
}

// The parts bounds as K from Low to High: exactly K parts within the
// rule's bounds on them.
TBounds PartsOf(const TListing& Listing)
{
    TBounds parts{std::max(Listing.Rule.Parts().Low, 1), Listing.Rule.Parts().High};
    if (Listing.Mode == TListingMode::WithKParts)
        parts = {std::max(parts.Low, Listing.K), std::min(parts.High, Listing.K)};
    return parts;
}

// Plain partitions with K from A to B parts and no floor: by conjugation,
// those with parts of at most B, less those with parts of at most A - 1.
bool PartsByConjugation(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    return Listing.Mode == TListingMode::All && rule.Sizes() == TPartRule::TSizes::Any && !rule.Distinct() &&
           rule.Smallest().IsAny();
}

// The reductions the listing's counts take: taking 1 from each of K parts
// leaves N - K in at most K parts, by conjugation parts of at most K; K
// distinct parts lose K - i more from the i-th, K(K-1)/2 in all; odd parts
// 2b + 1 leave the b, (N - K) / 2 of them. Largest part K leaves N - K in
// parts up to K (below K when distinct, each once).
TBoundedTerm PlainTerm(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    const int64_t K = Listing.K;
    switch (Listing.Mode) {
    case TListingMode::All:
        // The sizes of the set, each with the most times the rule lets it
        // appear (distinct parts, --times M, a limit of its own).
        return {1, AllowedSizes(rule, 1, Unbounded), 0, 1};
    case TListingMode::WithKParts:
        return PartsTerm(rule, K, 1, 1);
    case TListingMode::WithMaxPartK:
        break;
    }
    TBoundedTerm term;
    term.Offset = K;
    if (!rule.Allows(static_cast<int32_t>(K)))
        term.Sign = 0;
    else
        term.Sizes = AllowedSizes(rule, 1, rule.Distinct() ? K - 1 : K);
    return term;
}

// The terms of a listing of a bounded kind, or only their degrees (Terms
// null), which are measured before any list of sizes is made.
TBoundedDegrees PlanTerms(const TListing& Listing, TBoundedKind Kind, std::vector<TBoundedTerm>* Terms)
{
    const TPartRule& rule = Listing.Rule;
    TBoundedDegrees degrees;
    const auto add = [&](TBoundedTerm term, const TBoundedDegrees& termDegrees) {
        degrees = Widest(degrees, termDegrees);
        if (Terms && term.Sign != 0)
            Terms->push_back(std::move(term));
    };
    switch (Kind) {
    case TBoundedKind::None:
        break;
    case TBoundedKind::Plain: {
        const int64_t K = Listing.K;
        if (Listing.Mode == TListingMode::WithKParts)
            degrees = {CheckedNarrow(TWideInt{K} * (K + 1) / 2), 0};
        else if (Listing.Mode == TListingMode::WithMaxPartK)
            degrees = AllowedDegrees(rule, 1, rule.Distinct() ? K - 1 : K);
        else
            degrees = AllowedDegrees(rule, 1, Unbounded);
        if (Terms) {
            TBoundedTerm term = PlainTerm(Listing);
            if (term.Sign != 0)
                Terms->push_back(std::move(term));
        }
        break;
    }
    case TBoundedKind::ByLargest: {
        const TCeilings ceilings = CeilingsOf(Listing);
        const TFloors floors = FloorsOf(rule);
        if (ceilings.Low > ceilings.High)
            break;
        const auto term = [&](int32_t sign, int64_t low, int64_t high, bool topOnce) {
            if (low > high || high < 1)
                return;
            TBoundedTerm each;
            each.Sign = sign;
            TBoundedDegrees termDegrees = AllowedDegrees(rule, low, high);
            if (topOnce) {
                // The largest part high, taken off once.
                const TSizeBound top = SizeBoundOf(rule, static_cast<int32_t>(high));
                if (top.Most == 0)
                    return;
                each.Offset = high;
                if (top.Most > 0)
                    termDegrees.Limited -= high;
                if (Terms) {
                    each.Sizes = AllowedSizes(rule, low, high);
                    const auto at = std::find_if(each.Sizes.begin(), each.Sizes.end(),
                                                 [high](const TSizeBound& size) { return size.Size == high; });
                    if (at->Most > 0 && --at->Most == 0)
                        each.Sizes.erase(at);
                }
            } else if (Terms) {
                each.Sizes = AllowedSizes(rule, low, high);
            }
            // A count into no sizes is 0 for every N >= 1.
            if (!topOnce && termDegrees.Unlimited == 0 && termDegrees.Limited == 0)
                return;
            add(std::move(each), termDegrees);
        };
        ForLargestTerms(ceilings, floors.Low, 1, term);
        if (floors.Above)
            ForLargestTerms(ceilings, *floors.Above, -1, term);
        break;
    }
    case TBoundedKind::ByParts: {
        const TBounds parts = PartsOf(Listing);
        if (parts.IsEmpty())
            break;
        if (PartsByConjugation(Listing)) {
            for (const auto& [sign, most] : {std::pair{1, int64_t{parts.High}}, std::pair{-1, int64_t{parts.Low} - 1}}) {
                if (most < 1)
                    continue;
                TBoundedTerm each;
                each.Sign = sign;
                if (Terms)
                    each.Sizes = AllowedSizes(TPartRule(), 1, most);
                add(std::move(each), AllowedDegrees(TPartRule(), 1, most));
            }
            break;
        }
        // K parts from 1 to K sum to K(K + 1) / 2: the widest is the last K.
        degrees = AllowedDegrees(TPartRule(), 1, parts.High);
        if (!Terms)
            break;
        const TFloors floors = FloorsOf(rule);
        for (int64_t K = parts.Low; K <= parts.High; ++K) {
            Terms->push_back(PartsTerm(rule, K, floors.Low, 1));
            if (floors.Above)
                Terms->push_back(PartsTerm(rule, K, *floors.Above, -1));
        }
        break;
    }
    }
    return degrees;
}

} // namespace

bool IsBoundedListing(const TListing& Listing)
{
    return KindOf(Listing) != TBoundedKind::None;
}

TBoundedDegrees BoundedDegrees(const TListing& Listing)
{
    if (Listing.K < 0)
        return {};
    return PlanTerms(Listing, KindOf(Listing), nullptr);
}

namespace {

// N read, the listing checked, and its plan made: false when the listing
// holds no partition of N.
bool MakePlan(const TListing& Listing, std::string_view N, fmpz* Value, TBoundedPlan& Plan)
{
    ReadN(Value, N);
    const TBoundedKind kind = KindOf(Listing);
    if (fmpz_sgn(Value) <= 0 || kind == TBoundedKind::None || Listing.K < 0)
        ThrowRangeError();
    // K above N has no partitions, whatever the sizes up to K would sum to.
    if (Listing.Mode != TListingMode::All && (Listing.K < 1 || fmpz_cmp_si(Value, Listing.K) < 0))
        return false;
    const TBoundedDegrees degrees = BoundedDegrees(Listing);
    if (degrees.Unlimited > MaxBoundedDegree || degrees.Limited > MaxBoundedNumerator)
        ThrowRangeError();
    PlanTerms(Listing, kind, &Plan.Terms);
    return !Plan.Terms.empty();
}

// The number a term counts: false when there is none.
bool Reduce(const TBoundedTerm& Term, const fmpz* N, fmpz* Reduced)
{
    fmpz_set(Reduced, N);
    fmpz_sub_ui(Reduced, Reduced, static_cast<ulong>(Term.Offset));
    if (fmpz_sgn(Reduced) < 0)
        return false;
    if (Term.Divisor == 2) {
        if (fmpz_tstbit(Reduced, 0) != 0)
            return false;
        fmpz_fdiv_q_2exp(Reduced, Reduced, 1);
    }
    return true;
}

} // namespace

std::string BoundedListingCount(const TListing& Listing, std::string_view N)
{
    const TBigMemoryScope memory;
    TBigVector values(4);
    TBoundedPlan plan;
    if (!MakePlan(Listing, N, values[0], plan))
        return "0";
    if (BoundedListingWork(Listing, N) > MaxBoundedWork)
        ThrowRangeError();
    for (const TBoundedTerm& term : plan.Terms) {
        ThrowIfCancelled();
        if (!Reduce(term, values[0], values[1]))
            continue;
        BoundedCountOf(values[2], values[1], term.Sizes);
        if (term.Sign > 0)
            fmpz_add(values[3], values[3], values[2]);
        else
            fmpz_sub(values[3], values[3], values[2]);
    }
    return Decimal(values[3]);
}

bool BoundedListingHasNone(const TListing& Listing, std::string_view N)
{
    TBigVector value(1);
    ReadN(value[0], N);
    return Listing.Mode != TListingMode::All && (Listing.K < 1 || fmpz_cmp_si(value[0], Listing.K) < 0);
}

int64_t BoundedListingWork(const TListing& Listing, std::string_view N)
{
    const TBigMemoryScope memory;
    TBigVector values(2);
    TBoundedPlan plan;
    if (!MakePlan(Listing, N, values[0], plan))
        return 0;
    int64_t work = 0;
    for (const TBoundedTerm& term : plan.Terms)
        if (Reduce(term, values[0], values[1]))
            work = CheckedNarrow(std::min<TWideInt>(TWideInt{work} + WorkOf(values[1], term.Sizes), INT64_MAX));
    return work;
}

int64_t BoundedTableSizes(const TListing& Listing)
{
    const TBoundedKind kind = KindOf(Listing);
    if (kind == TBoundedKind::None || Listing.K < 0)
        return -1;
    const TBoundedDegrees degrees = BoundedDegrees(Listing);
    if (degrees.Unlimited + degrees.Limited > MaxBoundedDegree)
        return -1;
    std::vector<TBoundedTerm> terms;
    PlanTerms(Listing, kind, &terms);
    int64_t sizes = 0;
    for (const TBoundedTerm& term : terms)
        sizes += std::max<int64_t>(int64_t(term.Sizes.size()), 1);
    return sizes;
}

std::vector<std::string> BoundedListingCounts(const TListing& Listing, int32_t First, int32_t Last)
{
    const int64_t sizes = BoundedTableSizes(Listing);
    if (sizes < 0 || sizes > MaxBoundedTableSizes || First < 1 || First > Last)
        ThrowRangeError();
    const TBigMemoryScope memory;
    std::vector<TBoundedTerm> terms;
    // K below 1 has no partitions.
    if (Listing.Mode == TListingMode::All || Listing.K >= 1)
        PlanTerms(Listing, KindOf(Listing), &terms);
    TBigVector totals(int64_t{Last} + 1);
    for (const TBoundedTerm& term : terms) {
        ThrowIfCancelled();
        if (term.Offset > Last)
            continue;
        // The row of counts into the term's sizes of 0 .. (Last - Offset) /
        // Divisor: 1 / (1 - x^s) upwards, then 1 - x^((c+1) s) downwards
        // for a size at most c times.
        const int64_t length = (Last - term.Offset) / term.Divisor + 1;
        TBigVector row(length);
        fmpz_one(row[0]);
        fmpz* const counts = row.Stretch(0, length);
        for (const TSizeBound& bound : term.Sizes) {
            const int64_t s = bound.Size;
            for (int64_t r = s; r < length; ++r)
                fmpz_add(counts + r, counts + r, counts + r - s);
            if (bound.Most < 0)
                continue;
            const TWideInt beyond = TWideInt{bound.Most + 1} * s;
            for (int64_t r = length - 1; TWideInt{r} >= beyond; --r)
                fmpz_sub(counts + r, counts + r, counts + r - static_cast<int64_t>(beyond));
        }
        fmpz* const sums = totals.Stretch(0, int64_t{Last} + 1);
        for (int64_t n = std::max<int64_t>(First, term.Offset); n <= Last; ++n) {
            const int64_t shifted = n - term.Offset;
            if (shifted % term.Divisor != 0)
                continue;
            if (term.Sign > 0)
                fmpz_add(sums + n, sums + n, counts + shifted / term.Divisor);
            else
                fmpz_sub(sums + n, sums + n, counts + shifted / term.Divisor);
        }
    }
    std::vector<std::string> result;
    result.reserve(static_cast<size_t>(Last - First + 1));
    for (int64_t n = First; n <= Last; ++n)
        result.push_back(Decimal(totals[n]));
    return result;
}
