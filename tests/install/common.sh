# Shared by the install tests: failure reporting, the skip code ctest knows, and a run of the
# installed program that touches nothing of the user's.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# ctest reports this exit code as a skip (SKIP_RETURN_CODE).
skip_unless_present() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
      exit 77
    fi
  done
}

# Compares the folder's entries with the expected list, one name a line.
check_folder_contents() {
  local folder=$1 expected=$2
  if ! diff <(sort "$expected") <(ls -A "$folder" | sort) >"$work/contents.diff"; then
    fail "$folder differs from the build's asset list (< missing, > extra):"
    cat "$work/contents.diff" >&2
  fi
}

# Runs the installed program's self-test from a working folder of its own, with a home and
# data folder inside the test's folder (the data folder is $data_home when set), on no
# display. Words after the program are a command to run it through, such as setpriv to run
# it as another user. Sets self_test_output and self_test_rc.
run_self_test() {
  local program=$1
  shift
  mkdir -p "$work/cwd" "$work/home"
  chmod 700 "$work/home"
  self_test_rc=0
  self_test_output=$(cd "$work/cwd" && "$@" env QT_QPA_PLATFORM=offscreen HOME="$work/home" \
    XDG_DATA_HOME="${data_home:-$work/home/data}" XDG_CONFIG_HOME="$work/home/config" XDG_RUNTIME_DIR="$work/home" \
    timeout 60 "$program" --self-test 2>&1) || self_test_rc=$?
  printf '%s\n' "$self_test_output"
}

# The self-test passes, names the expected program folder and misses nothing.
check_self_test() {
  local program=$1 folder=$2
  run_self_test "$program"
  [ "$self_test_rc" -eq 0 ] || fail "$program --self-test exited with $self_test_rc"
  grep -qxF "program folder: $folder" <<<"$self_test_output" ||
    fail "$program --self-test does not report the program folder $folder"
  if grep -q '^missing:' <<<"$self_test_output"; then
    fail "$program --self-test misses files"
  fi
}

finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
}
