// The 17-term Lanczos approximation fitted for the 64-bit significand of long
// double, shift g = 12.2252227365970611572265625 (a double):
//
//   Gamma(z) ~ L(z) * (z + g - 0.5)^(z - 0.5) / e^(z + g - 0.5),
//   L(z) = num(z) / den(z),   den(z) = z (z + 1) (z + 2) ... (z + 15).
//
// All tables hold ascending powers of z. The denominator coefficients are the
// unsigned Stirling numbers of the first kind [16, k], exact as 64-bit integers
// (converted to long double at the point of use, which is exact). The second
// numerator is the first multiplied by e^-g, so that the scaled sum
// Ls(z) = L(z) e^-g can be used where e^g would overflow or cancel.
#ifndef VELTH_SPECIAL_TABLES_LANCZOS17M64_HPP
#define VELTH_SPECIAL_TABLES_LANCZOS17M64_HPP

#include <cstdint>

namespace velth::math::detail::tables {

inline constexpr long double lanczos17m64_num[17] = {
    5.536810954192919692188e+17L, 7.319188638876670172500e+17L, 4.533932342858073394688e+17L,
    1.747018937244527903594e+17L, 4.686612599523472382812e+16L, 9.281280675933215168945e+15L,
    1.403600894156674551025e+15L, 1.653459841575727305298e+14L, 1.533362984267731531811e+13L,
    1.123152927963956626177e+12L, 6.476312743792329018563e+10L, 2.908830362657527782954e+9L,
    9.976470056999856729817e+7L,  2.525791604886139959945e+6L,  4.451694034970167828646e+4L,
    4.880063567520005730349e+2L,  2.506628274631000502471e+0L,
};

inline constexpr long double lanczos17m64_num_expG_scaled[17] = {
    2.715894658327717377663e+12L, 3.590179526097912105083e+12L, 2.223966599737814969301e+12L,
    8.569408345189562481642e+11L, 2.298858716687490729392e+11L, 4.552617168754610815644e+10L,
    6.884887713165178784635e+9L,  8.110485961407531864825e+8L,  7.521391596540822314273e+7L,
    5.509245417224265151617e+6L,  3.176735368435419126740e+5L,  1.426827989845035520133e+4L,
    4.893618720403263670227e+2L,  1.238941330038454449302e+1L,  2.183627389504614963931e-1L,
    2.393749522058449186739e-3L,  1.229541408909435212811e-5L,
};

inline constexpr std::uint64_t lanczos17m64_denom[17] = {
    0u,          1307674368000u, 4339163001600u, 6165817614720u, 5056995703824u, 2706813345600u,
    1009672107080u, 272803210680u, 54631129553u,  8207628000u,    928095740u,     78558480u,
    4899622u,    218400u,        6580u,          120u,           1u,
};

}  // namespace velth::math::detail::tables

#endif  // VELTH_SPECIAL_TABLES_LANCZOS17M64_HPP
