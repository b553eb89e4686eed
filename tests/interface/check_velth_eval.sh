#!/usr/bin/env bash
# velth-eval: values and errno names on good input; a one-line message and
# exit status 2 on bad input, never a crash or a silent default.
set -uo pipefail
eval_bin=$1
fails=0

expect_output() {  # expected-stdout args...
  local want=$1; shift
  local got
  got=$("$eval_bin" "$@" 2>&1); local rc=$?
  if [ $rc -ne 0 ] || [ "$got" != "$want" ]; then
    echo "FAIL: velth-eval $* -> rc $rc, output '$got', expected '$want'"; fails=$((fails + 1))
  fi
}

expect_rejected() {  # args...
  local out err rc
  out=$("$eval_bin" "$@" 2>/tmp/velth_eval_err.$$); rc=$?
  err=$(cat /tmp/velth_eval_err.$$); rm -f /tmp/velth_eval_err.$$
  if [ $rc -ne 2 ] || [ -n "$out" ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] || [ -z "$err" ]; then
    echo "FAIL: velth-eval $* -> rc $rc, stdout '$out', stderr '$err' (expected one line and status 2)"
    fails=$((fails + 1))
  fi
}

expect_output $'-5\t0' hermite 3 0.5
expect_output $'-5\t0' velth_hermite 3 0.5
expect_output $'inf\tERANGE' hermite 200 1e3
expect_output $'1\t0' laguerre 0 nan
expect_output $'-inf\tERANGE' expint 0
expect_output $'nan\t0' riemann_zeta nan
expect_output $'nan\tEDOM' riemann_zeta 1
expect_output $'1.5707963267948966\t0' comp_ellint_1 0
expect_output $'inf\tERANGE' comp_ellint_1 1
expect_output $'1\t0' comp_ellint_2 -1
expect_output $'3.1415926535897931\t0' comp_ellint_3 0 0.75
expect_output $'nan\t0' ellint_1 0.5 nan
expect_output $'1.9999999999999998\t0' ellint_2 1 3.141592653589793
expect_output $'nan\tEDOM' ellint_3 0.5 2 3
expect_output $'0.5\t0' laguerre 1 0.5
expect_output $'nan\t0' laguerre 2 nan
expect_output $'3\t0\t-0\t0\n3\t1\t-4\t0' hermite 3 0:1:1
expect_output $'0\t1\t1\t0\n1\t1\t0\t0\n2\t1\t-0.5\t0' laguerre 0:2:1 1
expect_output $'-0.125\t0' legendre 2 0.5
expect_output $'nan\tEDOM' legendre 2 1.5
expect_output $'-0\t0' assoc_legendre 2 3 0.5
expect_output $'1.685403924030082\t0' sph_legendre 1000 1000 1.5707963267948966

# The precision of the call: float and long double entry points, their
# round-trip digits, their own range for the arguments and the result.
expect_output $'0.196658477\t0' --precision float cyl_bessel_j 2.5 10
expect_output $'0.196658483581818412667\t0' --precision long-double cyl_bessel_j 2.5 10
expect_output $'0.19665848358181842\t0' --precision double cyl_bessel_j 2.5 10
expect_output $'0.19665848358181842\t0' --precision=double cyl_bessel_j 2.5 10
expect_output $'inf\tERANGE' --precision float hermite 200 1e3
expect_output $'1.59102672153096320896e+660\t0' --precision long-double hermite 200 1e3
expect_output $'2\t0\t1\t0\n2\t0.25\t0.53125\t0\n2\t0.5\t0.125\t0' --precision float laguerre 2 0:0.5:0.25
expect_output $'1\t0.100000001\t0.899999976\t0' --precision float laguerre 1 0.1:0.1:1
expect_output $'nan\tEDOM' --precision long-double legendre 2 1.5
expect_output $'-1.46035457\t0' --precision float riemann_zeta 0.5

expect_rejected
expect_rejected --precision half hermite 3 0.5
expect_rejected --precision
expect_rejected --precision float
expect_rejected --precision float hermite 3 1e39
expect_rejected --precision long-double hermite 3 1e5000
expect_rejected --precision float hermite 3 1e-50
expect_rejected no_such_function 1
expect_rejected hermite 3
expect_rejected hermite 3 0.5 7
expect_rejected hermite x 0.5
expect_rejected hermite -1 0.5
expect_rejected hermite 4294967296 0.5
expect_rejected hermite 3 0.5abc
expect_rejected hermite 3 1e999
expect_rejected hermite 3 ''
expect_rejected hermite 0:3:0 0.5
expect_rejected hermite 3 0:1:-0.5
expect_rejected hermite 3 0:1e9:1e-9
expect_rejected hermite 0:1:1 0:1:1
expect_rejected hermite 3 1:2

[ $fails -eq 0 ] && echo "velth-eval checks passed"
exit $((fails > 0))
