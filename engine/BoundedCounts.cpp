// SPDX-License-Identifier: MIT
#include "BoundedCounts.h"

#include "BigCountTables.h"
#include "BigMemory.h"
#include "BigIntegers.h"
#include "Checked.h"

#include <flint/flint.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#include <flint/fmpz_vec.h>

#include <algorithm>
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

// A bounded listing's count of N as a count into sizes: of (N - Offset) /
// Divisor, 0 where that is no whole number >= 0.
struct TBoundedPlan {
    std::vector<TSizeBound> Sizes;
    int64_t Offset = 0;
    int64_t Divisor = 1;
    bool None = false;
};

std::vector<TSizeBound> RuleSizesUpTo(const TPartRule& Rule, int64_t Largest, bool Once)
{
    std::vector<TSizeBound> sizes;
    const int64_t most = Once ? 1 : -1;
    if (Rule.Sizes() == TPartRule::TSizes::FromSet) {
        for (const int32_t size : Rule.Set())
            if (size <= Largest)
                sizes.push_back({size, most});
        return sizes;
    }
    const int64_t step = Rule.Sizes() == TPartRule::TSizes::Odd ? 2 : 1;
    for (int64_t size = 1; size <= Largest; size += step)
        sizes.push_back({static_cast<int32_t>(size), most});
    return sizes;
}

// The reductions the listing's counts take: taking 1 from each of K parts
// leaves N - K in at most K parts, by conjugation parts of at most K; K
// distinct parts lose K - i more from the i-th, K(K-1)/2 in all; odd parts
// 2b + 1 leave the b, (N - K) / 2 of them. Largest part K leaves N - K in
// parts up to K (below K when distinct, each once).
TBoundedPlan PlanOf(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    const int64_t K = Listing.K;
    TBoundedPlan plan;
    switch (Listing.Mode) {
    case TListingMode::All:
        // The sizes of the set, each with the most times the rule lets it
        // appear (distinct parts, --times M, a limit of its own).
        for (const int32_t size : rule.Set()) {
            const int32_t most = rule.MostOf(size);
            plan.Sizes.push_back({size, most == TPartRule::NoLimit ? -1 : int64_t{most}});
        }
        return plan;
    case TListingMode::WithKParts:
        // sum 1 .. K within MaxBoundedDegree: K is small here.
        plan.Sizes = RuleSizesUpTo(TPartRule(), K, false);
        if (rule.Sizes() == TPartRule::TSizes::Odd) {
            plan.Offset = K + (rule.Distinct() ? K * (K - 1) : 0);
            plan.Divisor = 2;
        } else {
            plan.Offset = K + (rule.Distinct() ? K * (K - 1) / 2 : 0);
        }
        return plan;
    case TListingMode::WithMaxPartK:
        break;
    }
    plan.None = !rule.Allows(static_cast<int32_t>(K));
    plan.Offset = K;
    plan.Sizes = RuleSizesUpTo(rule, rule.Distinct() ? K - 1 : K, rule.Distinct());
    return plan;
}

} // namespace

bool IsBoundedListing(const TListing& Listing)
{
    const TPartRule& rule = Listing.Rule;
    // All partitions from a set may limit how often each size appears, but
    // bound nothing else.
    if (Listing.Mode == TListingMode::All && rule.Sizes() == TPartRule::TSizes::FromSet)
        return rule.Parts().IsAny() && rule.Largest().IsAny() && rule.Smallest().IsAny();
    if (!HasOnlyModeAndRule(Listing))
        return false;
    switch (Listing.Mode) {
    case TListingMode::All:
        return false;
    case TListingMode::WithKParts:
        return Listing.Rule.Sizes() != TPartRule::TSizes::FromSet;
    case TListingMode::WithMaxPartK:
        return true;
    }
    return false;
}

TBoundedDegrees BoundedDegrees(const TListing& Listing)
{
    if (!IsBoundedListing(Listing) || Listing.K < 0)
        return {};
    // Sizes 1 .. K or the odd ones, summed without a list of them, which K
    // up to 2^31 would make long.
    const int64_t K = Listing.K;
    const TPartRule& rule = Listing.Rule;
    if (rule.Sizes() == TPartRule::TSizes::FromSet || Listing.Mode == TListingMode::All)
        return DegreesOf(PlanOf(Listing).Sizes);
    if (Listing.Mode == TListingMode::WithKParts)
        return {K * (K + 1) / 2, 0};
    const int64_t largest = rule.Distinct() ? K - 1 : K;
    const int64_t odd = (largest + 1) / 2;
    const int64_t sum = rule.Sizes() == TPartRule::TSizes::Odd ? odd * odd : largest * (largest + 1) / 2;
    return rule.Distinct() ? TBoundedDegrees{0, sum} : TBoundedDegrees{sum, 0};
}

namespace {

// Reduces N (decimal text) to the count into the plan's sizes: false when
// the listing holds no partition of N.
bool Reduce(const TListing& Listing, std::string_view N, fmpz* Reduced, TBoundedPlan& Plan)
{
    ReadN(Reduced, N);
    if (fmpz_sgn(Reduced) <= 0 || !IsBoundedListing(Listing) || Listing.K < 0)
        ThrowRangeError();
    // K above N has no partitions, whatever the sizes up to K would sum to.
    if (Listing.Mode != TListingMode::All && (Listing.K < 1 || fmpz_cmp_si(Reduced, Listing.K) < 0))
        return false;
    const TBoundedDegrees degrees = BoundedDegrees(Listing);
    if (degrees.Unlimited > MaxBoundedDegree || degrees.Limited > MaxBoundedNumerator)
        ThrowRangeError();
    Plan = PlanOf(Listing);
    if (Plan.None)
        return false;
    fmpz_sub_ui(Reduced, Reduced, static_cast<ulong>(Plan.Offset));
    if (fmpz_sgn(Reduced) < 0)
        return false;
    if (Plan.Divisor == 2) {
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
    TBigVector values(2);
    TBoundedPlan plan;
    if (!Reduce(Listing, N, values[0], plan))
        return "0";
    BoundedCountOf(values[1], values[0], plan.Sizes);
    return Decimal(values[1]);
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
    TBigVector value(1);
    TBoundedPlan plan;
    if (!Reduce(Listing, N, value[0], plan))
        return 0;
    return WorkOf(value[0], plan.Sizes);
}
