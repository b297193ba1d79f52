#!/usr/bin/env bash
# Two machines on one network folder, on this one computer: an SSH server of the test's own on
# 127.0.0.1 exports a folder, sshfs mounts it twice, and machine A works through the first mount
# while machine B, in a UTS namespace with a host name of its own, works through the second.
#   1. Imports on A frozen at random moments (SIGSTOP) while B shows and marks the plans: the
#      department and its plans are afterwards all old or all new, and every import's exit code
#      and message say what the files hold.
#   2. The planner holds a plan through A: B's plan mark is refused naming the holder; once the
#      planner is killed, B takes the plan over only after the lock has gone stale.
#   3. Two saves of one plan racing from A and B: the one that loses is refused.
#   4. A writer that stalls past the stale age: A's import of 10 employees into a department of
#      20 with plans 2025 to 2028 is stopped once its journal exists, for longer than its locks
#      stay live; B marks a day in a plan, which recovers the interrupted change and saves;
#      then A goes on. The department and every plan agree, B's saved day is in the plan, and
#      A's exit code and message say what the files hold. ZEP_STALL_ROUNDS rounds (3), each in
#      a folder of its own; with ZEP_STALL_ONLY=1 only this part runs (for many rounds, see
#      scripts/stalled_writer_rounds).
# Without FUSE (no /dev/fuse, no permission to mount) the test says so and is skipped (77);
# so it is without sshd or sshfs, except under CI=true, where scripts/setup has installed them
# and their absence fails the test.
#
# Arguments: the zep and zepw programs. The lock interval is shortened to half a second
# (ZEP_LOCK_INTERVAL_MS), so a lock of another machine is stale after four seconds.
# With ZEP_SHARED_A and ZEP_SHARED_B naming two mounts of one folder that the caller made (for
# example of an SMB share through smbnetfs), the test works in them instead of its own sshfs.
set -u
# A process group left without a parent in its session gets a hangup, and the kernel sends it
# whenever one of its processes ends while another is stopped, as the frozen imports are. The
# programs started here ignore it, so that such a run is not cut short by a signal nobody meant.
trap '' HUP

zep_built=$1
zepw_built=${2:-}
bin_dir=$(dirname "$zep_built")
rounds=${ZEP_TEST_ROUNDS:-50}

skip() {
  # Under CI=true a skip would count as passed although nothing was shown: it fails instead.
  if [ "${CI:-}" = true ]; then
    echo "FEHLER (unter CI=true wird nichts übersprungen): $*"
    exit 1
  fi
  echo "ÜBERSPRUNGEN (kein Fehler, aber auch kein Nachweis): $*"
  exit 77
}
fail() {
  echo "FEHLER: $*"
  exit 1
}
# A program that scripts/setup installs: its absence is a fault of the set-up under CI.
missing() {
  if [ "${CI:-}" = true ]; then
    fail "$1 fehlt (Paket $2), obwohl scripts/setup es installiert"
  fi
  skip "$1 fehlt (Paket $2)"
}

[ -c /dev/fuse ] || skip "/dev/fuse fehlt: FUSE ist hier nicht nutzbar"
shared_a=${ZEP_SHARED_A:-}
shared_b=${ZEP_SHARED_B:-}
if [ -z "$shared_a" ]; then
  sshd_program=$(command -v sshd || echo /usr/sbin/sshd)
  [ -x "$sshd_program" ] || missing sshd openssh-server
  command -v sshfs >/dev/null || missing sshfs sshfs
  command -v ssh-keygen >/dev/null || missing ssh-keygen openssh-client
elif [ ! -d "$shared_a" ] || [ ! -d "${shared_b:-/nonexistent}" ]; then
  fail "ZEP_SHARED_A und ZEP_SHARED_B müssen zwei eingehängte Ordner nennen"
fi
unmount=$(command -v fusermount3 || command -v fusermount || echo umount)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zep-two-machines.XXXXXX")
sshd_pid=
planner_pid=
cleanup() {
  # A subshell of this script (one started with &, say) can run this trap as it ends; only the
  # script itself takes its mounts and folders away.
  [ "$BASHPID" = "$$" ] || return 0
  [ -n "$planner_pid" ] && kill -KILL "$planner_pid" 2>/dev/null
  for m in "$tmp/a" "$tmp/b"; do
    mountpoint -q "$m" 2>/dev/null && { "$unmount" -u "$m" 2>/dev/null || umount -l "$m" 2>/dev/null; }
  done
  [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

mkdir -p "$tmp/export" "$tmp/a" "$tmp/b" "$tmp/prog" "$tmp/work"
if [ -z "$shared_a" ]; then
# The SSH server: its own host key, one authorized key, the current user, loopback only.
ssh-keygen -q -t ed25519 -N '' -f "$tmp/host_key" || fail "ssh-keygen"
ssh-keygen -q -t ed25519 -N '' -f "$tmp/client_key" || fail "ssh-keygen"
cp "$tmp/client_key.pub" "$tmp/authorized_keys"
chmod 600 "$tmp/authorized_keys" "$tmp/client_key"
# Run as root, sshd wants its privilege separation folder, which the package makes at boot.
if [ "$(id -u)" -eq 0 ] && [ ! -d /run/sshd ]; then mkdir -p /run/sshd && chmod 755 /run/sshd; fi
start_sshd() {
  local port=$1
  cat >"$tmp/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $tmp/host_key
AuthorizedKeysFile $tmp/authorized_keys
PidFile $tmp/sshd.pid
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PubkeyAuthentication yes
PermitRootLogin prohibit-password
Subsystem sftp internal-sftp
LogLevel ERROR
EOF
  "$sshd_program" -D -e -f "$tmp/sshd_config" 2>"$tmp/sshd.log" &
  sshd_pid=$!
}
ssh_options=(-o IdentityFile="$tmp/client_key" -o StrictHostKeyChecking=no
             -o UserKnownHostsFile=/dev/null -o BatchMode=yes -o LogLevel=ERROR)
port=
for attempt in 1 2 3 4 5 6 7 8; do
  candidate=$((20000 + RANDOM % 40000))
  start_sshd "$candidate"
  for wait in 1 2 3 4 5 6 7 8 9 10; do
    sleep 0.2
    kill -0 "$sshd_pid" 2>/dev/null || break
    if ssh "${ssh_options[@]}" -p "$candidate" "$(id -un)@127.0.0.1" true 2>/dev/null; then
      port=$candidate
      break 2
    fi
  done
  kill "$sshd_pid" 2>/dev/null
  wait "$sshd_pid" 2>/dev/null
  sshd_pid=
done
[ -n "$port" ] || { cat "$tmp/sshd.log"; fail "der SSH-Server startet nicht"; }

# One exported folder, mounted twice. The caches of attributes and names are off, as an office
# sharing a folder between machines needs: each machine sees the other's writes at once.
sshfs_options="dir_cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0"
for m in a b; do
  if ! sshfs "${ssh_options[@]}" -p "$port" -o "$sshfs_options" \
         "$(id -un)@127.0.0.1:$tmp/export" "$tmp/$m" 2>"$tmp/sshfs.log"; then
    skip "sshfs kann nicht einhängen (FUSE hier nicht nutzbar): $(cat "$tmp/sshfs.log")"
  fi
done
echo "SSH-Server auf 127.0.0.1:$port, Ordner zweimal eingehängt: $tmp/a und $tmp/b"
else
  echo "Ordner des Aufrufers: $shared_a und $shared_b"
fi

# The programs in a program folder of their own, so that nothing is written beside the build.
cp "$zep_built" "$bin_dir/Z_KAL.KDF" "$bin_dir/PASSWORT.ZEP" "$bin_dir/userdata.zep" "$tmp/prog/"
[ -n "$zepw_built" ] && [ -x "$zepw_built" ] && cp "$zepw_built" "$tmp/prog/"
[ -f "$bin_dir/ZEPW.HLP" ] && cp "$bin_dir/ZEPW.HLP" "$tmp/prog/"
zep="$tmp/prog/zep"
export ZEP_LOCK_INTERVAL_MS=500
export QT_QPA_PLATFORM=offscreen
# A home and runtime folder of the test's own, so that a planner the user runs meanwhile is
# not taken for this one's first start.
mkdir -p "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/home/.config
export XDG_DATA_HOME=$tmp/home/.local/share

# Machine B: a host name of its own in a UTS namespace where that is permitted.
host_b="zep-b-$$"
if unshare -u sh -c "hostname $host_b" 2>/dev/null; then
  on_b() { unshare -u sh -c 'hostname "$0" && exec "$@"' "$host_b" "$@"; }
  echo "Maschine B: UTS-Namensraum mit dem Rechnernamen $host_b"
elif unshare -r -u sh -c "hostname $host_b" 2>/dev/null; then
  # Without the right to make a UTS namespace, one inside a user namespace of its own.
  on_b() { unshare -r -u sh -c 'hostname "$0" && exec "$@"' "$host_b" "$@"; }
  echo "Maschine B: UTS-Namensraum (in einem Benutzer-Namensraum) mit dem Rechnernamen $host_b"
else
  on_b() { "$@"; }
  host_b=$(hostname)
  echo "HINWEIS: unshare -u ist hier nicht erlaubt; Maschine B läuft mit dem Rechnernamen $host_b"
fi
A=${shared_a:-$tmp/a}
B=${shared_b:-$tmp/b}

# The department with 20 employees and two plans.
csv_header="Nummer;Name;Vorname;Urlaubstage;Freie Tage"
{
  echo "$csv_header"
  for k in $(seq 1 20); do echo "$k;Name$k;Vorname;30;Sa,So"; done
} >"$tmp/work/start.csv"
"$zep" department import "$A/VERKAUF.ABT" "$tmp/work/start.csv" >/dev/null || fail "erster Import"
for year in 2026 2027; do
  "$zep" plan new "$A/VERKAUF.ABT" $year >/dev/null || fail "plan new $year"
done

# The number of employees of the department and the rows of each plan, as B sees them; empty
# when B cannot read them now.
state_on_b() {
  local employees rows26 rows27
  employees=$(on_b "$zep" department show "$B/VERKAUF.ABT" 2>/dev/null | grep -c '^E') || return 1
  rows26=$(on_b "$zep" plan show "$B/VERKAUF.026" 2>/dev/null | tail -n +4 | wc -l)
  rows27=$(on_b "$zep" plan show "$B/VERKAUF.027" 2>/dev/null | tail -n +4 | wc -l)
  echo "$employees $rows26 $rows27"
}

# What a change left beside the department in a folder: its journal and its backups. The
# backups are listed without asking for a name with a wildcard in it, which smbnetfs would
# answer with input/output errors on every name of the share for the next three seconds.
leftovers() {
  local dir=$1 name
  [ -e "$dir/VERKAUF.~JN" ] && echo "$dir/VERKAUF.~JN"
  for name in $(ls -A "$dir"); do
    case $name in *.~JB) echo "$dir/$name" ;; esac
  done
}

# 4. A writer that stalls past the stale age (run after the other parts, or alone).
stall_rounds=${ZEP_STALL_ROUNDS:-3}
stall_seconds=${ZEP_STALL_SECONDS:-6.5}
# The days of employee 1 taken as leave in a plan as B reads it, empty when it cannot.
leave_of_first_on_b() {
  on_b "$zep" plan evaluate "$1" --csv 2>/dev/null | awk -F';' '$1 == "1" { sub(",0", "", $5); print $5 }'
}
# The number of employees of a department as B sees it and the rows of each of its plans.
stall_state_on_b() {
  local dir=$1 year
  printf '%s' "$(on_b "$zep" department show "$dir/VERKAUF.ABT" 2>/dev/null | grep -c '^E')"
  for year in 25 26 27 28; do
    printf ' %s' "$(on_b "$zep" plan show "$dir/VERKAUF.0$year" 2>/dev/null | tail -n +4 | wc -l)"
  done
  echo
}
stalled_writer() {
  echo "Teil 4: $stall_rounds Importe auf A, länger angehalten, als die Sperren gelten" \
    "($stall_seconds s), während B einen Plan ändert"
  local round year importer watchdog a_rc b_rc state n r taken note in_step
  local stopped=0 b_saved=0 b_refused=0 b_recovered=0 a_ok=0 a_failed=0
  local out_of_step=0 lost=0 untrue=0 left_over=0
  for round in $(seq 1 "$stall_rounds"); do
    local dir_a="$A/stall$round" dir_b="$B/stall$round"
    mkdir "$dir_a" || fail "Runde $round: Ordner $dir_a"
    "$zep" department import "$dir_a/VERKAUF.ABT" "$tmp/work/start.csv" >/dev/null ||
      fail "Runde $round: erster Import"
    for year in 2025 2026 2027 2028; do
      "$zep" plan new "$dir_a/VERKAUF.ABT" $year >/dev/null || fail "Runde $round: plan new $year"
    done
    {
      echo "$csv_header"
      for k in $(seq 201 210); do echo "$k;Neu$k;Vorname;25;Sa,So"; done
    } >"$tmp/work/stall.csv"
    "$zep" department import "$dir_a/VERKAUF.ABT" "$tmp/work/stall.csv" \
      >"$tmp/work/stall_out" 2>"$tmp/work/stall_err" &
    importer=$!
    for wait in $(seq 1 1000); do
      [ -e "$dir_a/VERKAUF.~JN" ] && break
      kill -0 "$importer" 2>/dev/null || break
      sleep 0.01
    done
    # Every other round A goes on a moment longer, into the writes of its change.
    [ $((round % 2)) -eq 0 ] && sleep "0.0$((RANDOM % 10))"
    kill -STOP "$importer" 2>/dev/null
    if [ -e "$dir_a/VERKAUF.~JN" ]; then
      stopped=$((stopped + 1))
      sleep "$stall_seconds"
    fi
    on_b "$zep" plan mark "$dir_b/VERKAUF.027" urlaub 1 1 2027-03-01 2027-03-01 \
      >"$tmp/work/b_out" 2>"$tmp/work/b_err"
    b_rc=$?
    kill -CONT "$importer" 2>/dev/null
    # A that does not end within a minute after it went on hangs.
    (trap - EXIT; sleep 60 && kill -KILL "$importer" 2>/dev/null) &
    watchdog=$!
    wait "$importer"
    a_rc=$?
    kill "$watchdog" 2>/dev/null
    wait "$watchdog" 2>/dev/null
    state=$(stall_state_on_b "$dir_b")
    set -- $state
    n=$1
    shift
    in_step=yes
    for r in "$@"; do [ "$r" = "$n" ] || in_step=; done
    note=
    [ -n "$in_step" ] || { out_of_step=$((out_of_step + 1)); note+=" aus dem Tritt;"; }
    if [ $b_rc -eq 0 ]; then
      b_saved=$((b_saved + 1))
      grep -q "rückgängig gemacht" "$tmp/work/b_err" && b_recovered=$((b_recovered + 1))
      taken=$(leave_of_first_on_b "$dir_b/VERKAUF.027")
      [ "$taken" = 1 ] || { lost=$((lost + 1)); note+=" Speicherung von B verloren (Urlaub: '$taken');"; }
    elif grep -qE "wird gerade von .* geändert|bearbeitet!|passen nicht zusammen" "$tmp/work/b_err"; then
      b_refused=$((b_refused + 1))
    else
      note+=" B endet mit $b_rc;"
      untrue=$((untrue + 1))
    fi
    case $a_rc in
      0)
        a_ok=$((a_ok + 1))
        [ "$n" = 30 ] && grep -q "^10 Mitarbeiter an .* angefügt" "$tmp/work/stall_out" ||
          { untrue=$((untrue + 1)); note+=" A meldet Erfolg bei $n Mitarbeitern;"; }
        ;;
      1)
        a_failed=$((a_failed + 1))
        [ "$n" = 20 ] || { untrue=$((untrue + 1)); note+=" A meldet Fehler bei $n Mitarbeitern;"; }
        ;;
      *)
        untrue=$((untrue + 1))
        note+=" A endet mit $a_rc;"
        ;;
    esac
    local left
    left=$(leftovers "$dir_a")
    [ -z "$left" ] || { left_over=$((left_over + 1)); note+=" übrig: $left;"; }
    if [ -n "$note" ]; then
      echo "  Runde $round:$note Abteilung und Pläne: $state"
      echo "    A ($a_rc): $(tr '\n' ' ' <"$tmp/work/stall_err") $(tr '\n' ' ' <"$tmp/work/stall_out")"
      echo "    B ($b_rc): $(tr '\n' ' ' <"$tmp/work/b_err")"
    fi
  done
  echo "Teil 4: $stopped von $stall_rounds Importen mitten in der Änderung angehalten;" \
    "B speicherte $b_saved-mal ($b_recovered-mal nach Rücknahme der Änderung von A)," \
    "wurde $b_refused-mal abgewiesen; A meldete $a_ok-mal Erfolg, $a_failed-mal Fehler."
  echo "Teil 4: Runden $stall_rounds, aus dem Tritt $out_of_step, verlorene Speicherungen $lost," \
    "unwahre Meldungen $untrue, Reste $left_over"
  [ $((out_of_step + lost + untrue + left_over)) -eq 0 ] ||
    fail "Teil 4: $out_of_step aus dem Tritt, $lost verlorene Speicherungen, $untrue unwahre Meldungen, $left_over mit Resten"
  [ "$stopped" -gt 0 ] || fail "Teil 4: kein Import wurde mitten in der Änderung angehalten"
  echo "Teil 4 bestanden"
}
if [ "${ZEP_STALL_ONLY:-}" = 1 ]; then
  stalled_writer
  exit 0
fi

# 1. Imports frozen at random moments.
echo "Teil 1: $rounds Importe auf A, eingefroren, während B die Pläne zeigt und markiert"
expected=20
frozen_mid_change=0
refused_on_b=0
killed=0
number=100
for round in $(seq 1 "$rounds"); do
  csv="$tmp/work/r$round.csv"
  {
    echo "$csv_header"
    for k in $(seq 1 10); do number=$((number + 1)); echo "$number;Neu$number;Vorname;25;Sa,So"; done
  } >"$csv"
  "$zep" department import "$A/VERKAUF.ABT" "$csv" >"$tmp/work/out" 2>"$tmp/work/err" &
  importer=$!
  if [ $((round % 2)) -eq 0 ]; then
    # Every other import is frozen once its change has begun, at a random moment within it.
    for wait in $(seq 1 200); do
      [ -e "$A/VERKAUF.~JN" ] && break
      kill -0 "$importer" 2>/dev/null || break
      sleep 0.01
    done
    sleep "0.0$((RANDOM % 10))"
  else
    sleep "0.$((RANDOM % 40))"
  fi
  kill -STOP "$importer" 2>/dev/null
  [ -e "$A/VERKAUF.~JN" ] && frozen_mid_change=$((frozen_mid_change + 1))
  case $((round % 3)) in
    0) b_command=(plan show "$B/VERKAUF.026") ;;
    1) b_command=(plan mark "$B/VERKAUF.027" urlaub 1 1 2027-03-0$((round % 9 + 1)) 2027-03-0$((round % 9 + 1))) ;;
    2) b_command=(department show "$B/VERKAUF.ABT") ;;
  esac
  on_b "$zep" "${b_command[@]}" >"$tmp/work/b_out" 2>"$tmp/work/b_err"
  b_rc=$?
  if [ $b_rc -ne 0 ]; then
    grep -qE "wird gerade von .* geändert|bearbeitet!" "$tmp/work/b_err" ||
      fail "Runde $round: B ${b_command[*]} endet mit $b_rc: $(cat "$tmp/work/b_err")"
    refused_on_b=$((refused_on_b + 1))
  elif [ "${b_command[0]} ${b_command[1]}" = "plan show" ]; then
    # Every row B was shown belongs to an employee.
    if tail -n +4 "$tmp/work/b_out" | grep -q '^ '; then
      fail "Runde $round: B zeigt Zeilen ohne Mitarbeiter"
    fi
  fi
  if [ $((round % 10)) -eq 0 ]; then
    kill -KILL "$importer" 2>/dev/null
    killed=$((killed + 1))
  else
    kill -CONT "$importer" 2>/dev/null
  fi
  wait "$importer" 2>/dev/null
  rc=$?
  # After a kill the change is recovered once the importer's locks are stale.
  state=
  for attempt in $(seq 1 40); do
    state=$(state_on_b) && [ -n "$state" ] && set -- $state && [ "$2" -eq "$1" ] && [ "$3" -eq "$1" ] && break
    state=
    sleep 0.25
  done
  [ -n "$state" ] || fail "Runde $round: Abteilung und Pläne passen nicht zusammen: $(state_on_b)"
  set -- $state
  case $rc in
    0)
      [ "$1" -eq $((expected + 10)) ] || fail "Runde $round: Import meldet Erfolg, Abteilung hat $1 statt $((expected + 10))"
      grep -q "^10 Mitarbeiter an .* angefügt" "$tmp/work/out" || fail "Runde $round: Ausgabe $(cat "$tmp/work/out")"
      ;;
    1)
      [ "$1" -eq "$expected" ] || fail "Runde $round: Import meldet Fehler, Abteilung hat $1 statt $expected: $(cat "$tmp/work/err")"
      ;;
    137)
      [ "$1" -eq "$expected" ] || [ "$1" -eq $((expected + 10)) ] || fail "Runde $round: nach dem Abbruch $1 Mitarbeiter"
      ;;
    *) fail "Runde $round: Import endet mit $rc: $(cat "$tmp/work/err")" ;;
  esac
  expected=$1
  # Nothing of the change is left over.
  left=$(leftovers "$A")
  [ -z "$left" ] || fail "Runde $round: übrig geblieben: $left"
done
echo "Teil 1 bestanden: $rounds Importe, $frozen_mid_change mitten in der Änderung eingefroren," \
  "$refused_on_b Befehle auf B abgewiesen, $killed Importe abgebrochen; am Ende $expected Mitarbeiter"
[ "$frozen_mid_change" -gt 0 ] || fail "kein Import wurde mitten in der Änderung eingefroren"

# 2. The planner holds a plan through A.
if [ -x "$tmp/prog/zepw" ]; then
  echo "Teil 2: der Planer hält VERKAUF.026 über A"
  (cd "$tmp/prog" && exec ./zepw "$A/VERKAUF.026" >"$tmp/work/zepw.log" 2>&1) &
  planner_pid=$!
  for attempt in $(seq 1 100); do
    [ -e "$A/VERKAUF.026.~LK" ] && break
    sleep 0.1
  done
  [ -e "$A/VERKAUF.026.~LK" ] || fail "der Planer hält den Plan nicht: $(cat "$tmp/work/zepw.log")"
  # Well beyond the stale age the planner keeps its lock fresh.
  sleep 5
  on_b "$zep" plan mark "$B/VERKAUF.026" urlaub 1 1 2026-06-01 2026-06-01 2>"$tmp/work/b_err"
  b_rc=$?
  [ $b_rc -eq 1 ] || fail "B ändert den Plan, den der Planer hält (Exit $b_rc)"
  grep -q "wird von $(id -un) auf $(hostname) bearbeitet!" "$tmp/work/b_err" ||
    fail "B nennt den Halter nicht: $(cat "$tmp/work/b_err")"
  kill -KILL "$planner_pid"
  wait "$planner_pid" 2>/dev/null
  planner_pid=
  killed_at=$(date +%s%N)
  # Right after the kill the lock is still live for B.
  on_b "$zep" plan mark "$B/VERKAUF.026" urlaub 1 1 2026-06-01 2026-06-01 2>"$tmp/work/b_err" &&
    fail "B übernimmt den Plan sofort nach dem Tod des Planers"
  taken=
  for attempt in $(seq 1 40); do
    if on_b "$zep" plan mark "$B/VERKAUF.026" urlaub 1 1 2026-06-01 2026-06-01 2>"$tmp/work/b_err"; then
      taken=$(date +%s%N)
      break
    fi
    sleep 0.25
  done
  [ -n "$taken" ] || fail "B übernimmt den Plan auch nach Ablauf der Sperre nicht: $(cat "$tmp/work/b_err")"
  after_ms=$(((taken - killed_at) / 1000000))
  # The lock of a machine that stopped touching it is stale after four intervals and two seconds,
  # counted from its last touch (up to an interval before the kill) in whole seconds.
  [ "$after_ms" -ge 2000 ] || fail "B übernimmt schon nach $after_ms ms"
  grep -q "war verwaist und wurde entfernt" "$tmp/work/b_err" || fail "kein Hinweis auf die entfernte Sperre"
  echo "Teil 2 bestanden: abgewiesen, solange der Planer lebt; übernommen $after_ms ms nach seinem Tod"
else
  echo "Teil 2 übersprungen: zepw wurde nicht gebaut"
fi

# 3. Two saves of one plan racing from A and B. Both mark leave for employee 2 on different
# working days; a save that reports success must not be lost to the other's. A caller whose
# mounts do not create a file exclusively (ZEP_EXCLUSIVE_CREATE_UNRELIABLE=1: two machines can
# both create the same lock file) gets a lost save reported as a warning with its count, since
# the lock cannot hold there.
echo "Teil 3: zwei Speicherungen eines Plans gleichzeitig von A und B"
lost_races=0
taken_days() {
  "$zep" plan evaluate "$A/VERKAUF.027" --csv | awk -F';' '$1 == "2" { sub(",0", "", $5); print $5 }'
}
days_a=(2027-04-12 2027-04-13 2027-04-14 2027-04-15 2027-04-16 2027-04-19 2027-04-20 2027-04-21 2027-04-22 2027-04-23)
days_b=(2027-06-07 2027-06-08 2027-06-09 2027-06-10 2027-06-11 2027-06-14 2027-06-15 2027-06-16 2027-06-17 2027-06-18)
refused=0
for race in $(seq 0 9); do
  before=$(taken_days)
  [ -n "$before" ] || fail "Wettlauf $race: Auswertung nicht lesbar"
  "$zep" plan mark "$A/VERKAUF.027" urlaub 2 2 "${days_a[$race]}" "${days_a[$race]}" 2>"$tmp/work/a_err" &
  a_pid=$!
  on_b "$zep" plan mark "$B/VERKAUF.027" urlaub 2 2 "${days_b[$race]}" "${days_b[$race]}" 2>"$tmp/work/b_err"
  b_rc=$?
  wait "$a_pid"
  a_rc=$?
  for side in a b; do
    rc_var=${side}_rc
    if [ "${!rc_var}" -ne 0 ]; then
      grep -qE "bearbeitet!|wird gerade von|Trotzdem überschreiben|Trotzdem speichern" "$tmp/work/${side}_err" ||
        fail "Wettlauf $race: $side endet mit ${!rc_var}: $(cat "$tmp/work/${side}_err")"
      refused=$((refused + 1))
    fi
  done
  after=$(taken_days)
  saved=$(( (a_rc == 0) + (b_rc == 0) ))
  if [ "$after" -ne $((before + saved)) ]; then
    lost="Wettlauf $race: $saved Speicherungen gemeldet, aber $((after - before)) Tage im Plan"
    lost+=" (A: $a_rc $(cat "$tmp/work/a_err"); B: $b_rc $(cat "$tmp/work/b_err"))"
    [ "${ZEP_EXCLUSIVE_CREATE_UNRELIABLE:-}" = 1 ] || fail "$lost"
    echo "WARNUNG: $lost; beide Rechner bekamen die Sperre, da hier keine Datei ausschließlich angelegt wird"
    lost_races=$((lost_races + 1))
  fi
done
if [ "$lost_races" -eq 0 ]; then
  echo "Teil 3 bestanden: $refused von 20 Speicherungen abgewiesen, keine gemeldete ging verloren"
else
  echo "Teil 3 mit Warnung: $refused von 20 Speicherungen abgewiesen, in $lost_races von 10" \
    "Wettläufen ging eine gemeldete verloren (Sperre nicht ausschließlich angelegt)"
fi

stalled_writer
echo "Alles bestanden."
