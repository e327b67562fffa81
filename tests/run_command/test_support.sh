#!/usr/bin/env bash
# Sourced by the run command's tests, which lay out a program folder with
# resources/install/install.sh.

# install.sh registers the sample add-ons under the folder it installs to; the
# values name files that go when the test's folder goes.
forget_sample_addons() {
  local value
  for value in 'Pond and night' 'Summer evening'; do
    wine reg delete 'HKCU\Software\Kelvarin\Addons' /v "$value" /f >/dev/null 2>&1 || true
  done
}
