#!/usr/bin/env bash
# Two machines on one SMB share, on this one computer: a Samba server of the test's own serves a
# temporary folder on 127.0.0.1, port 445, and two smbnetfs clients, each with a home and a
# configuration of its own, mount it as two machines would. The two-machine test runs over those
# mounts (two_machines_test.sh with ZEP_SHARED_A and ZEP_SHARED_B), after a probe of whether the
# two create a file exclusively (smbnetfs does not always, which part 3 then reports as a warning
# instead of a failure), then what SMB does unlike sshfs:
#   5. A save of a plan that another machine holds open for reading: the server refuses the
#      rename while the reader has the file open; the save waits for a reader that closes soon,
#      and names the other machine when the reader stays.
#   6. A third client mounted with smbnetfs's default options, which keep a file's attributes
#      for a second: right after machine A adds employees, it reads the grown department and
#      plans whole (not cut at their old size), and `zep paths` warns of the mount.
# The server and its clients run in a network namespace of their own where that is permitted
# (so that a Samba of the machine on port 445 is no obstacle), else on the machine's own
# loopback. Without FUSE, without the right to run smbd (root) or with port 445 taken, the
# test says so and is skipped (77); under CI=true a missing program fails it instead, since
# scripts/setup installs them.
#
# Arguments: the zep and zepw programs, passed on to two_machines_test.sh.
set -u
trap '' HUP

zep_built=$1
zepw_built=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
bin_dir=$(dirname "$zep_built")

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
smbd_program=$(command -v smbd || echo /usr/sbin/smbd)
[ -x "$smbd_program" ] || missing smbd samba
command -v smbnetfs >/dev/null || missing smbnetfs smbnetfs
command -v smbclient >/dev/null || missing smbclient smbclient
[ "$(id -u)" -eq 0 ] || skip "smbd braucht root-Rechte (Port 445, Benutzerwechsel)"
unmount=$(command -v fusermount || command -v fusermount3 || echo umount)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/zep-smb.XXXXXX")
holder_pid=
smbd_pid=
reader_pid=
cleanup() {
  # A subshell of this script (one started with &, say) can run this trap as it ends; only the
  # script itself takes its mounts and folders away.
  [ "$BASHPID" = "$$" ] || return 0
  [ -n "$reader_pid" ] && kill "$reader_pid" 2>/dev/null
  for m in "$tmp"/mnt/*; do
    [ -d "$m" ] || continue
    mountpoint -q "$m" 2>/dev/null && { "$unmount" -u "$m" 2>/dev/null || umount -l "$m" 2>/dev/null; }
  done
  if [ -n "$smbd_pid" ]; then
    kill "$smbd_pid" 2>/dev/null
    wait "$smbd_pid" 2>/dev/null
  fi
  [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# The network: a namespace of the test's own with nothing but its loopback, held open by a
# sleeping process that the server and the clients join. nsenter puts the program itself in
# the namespace (it forks for none), so that the server's process is the one started here.
net=()
in_net() { "${net[@]}" "$@"; }
if unshare -n sh -c 'ip link set lo up' 2>/dev/null; then
  unshare -n sh -c 'ip link set lo up && exec sleep 100000' &
  holder_pid=$!
  for wait in $(seq 1 50); do
    [ "$(readlink "/proc/$holder_pid/ns/net")" != "$(readlink /proc/self/ns/net)" ] &&
      nsenter -t "$holder_pid" -n ip -o addr show lo 2>/dev/null | grep -q 127.0.0.1 && break
    sleep 0.05
  done
  net=(nsenter -t "$holder_pid" -n)
  echo "Netz: ein eigener Netzwerk-Namensraum mit nur 127.0.0.1"
else
  echo "Netz: die Loopback-Schnittstelle dieses Rechners (kein eigener Namensraum erlaubt)"
fi

# The server: in a session of its own (smbd's default), since on its way out it ends its whole
# process group. Every folder of its own in the temporary folder, one share of a temporary folder
# that guests may write as the current user.
mkdir -p "$tmp"/{share,private,lock,pid,state,cache,ncalrpc,log,mnt,prog,work}
user=$(id -un)
cat >"$tmp/smb.conf" <<EOF
[global]
  server role = standalone server
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = 445
  disable netbios = yes
  private dir = $tmp/private
  lock directory = $tmp/lock
  pid directory = $tmp/pid
  state directory = $tmp/state
  cache directory = $tmp/cache
  ncalrpc dir = $tmp/ncalrpc
  log file = $tmp/log/smbd.log
  log level = 1
  passdb backend = tdbsam:$tmp/private/passdb.tdb
  map to guest = Bad User
  guest account = $user
  load printers = no
  printing = bsd
  printcap name = /dev/null
  disable spoolss = yes
  server min protocol = SMB2
[zep]
  path = $tmp/share
  read only = no
  guest ok = yes
  force user = $user
EOF
"${net[@]}" "$smbd_program" --foreground -s "$tmp/smb.conf" \
  --debug-stdout </dev/null >"$tmp/log/smbd.out" 2>&1 &
smbd_pid=$!
served=
for wait in $(seq 1 50); do
  if in_net smbclient -N -s "$tmp/smb.conf" //127.0.0.1/zep -c 'ls' >/dev/null 2>&1; then
    served=yes
    break
  fi
  kill -0 "$smbd_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$served" ]; then
  if grep -qiE "address already in use|Failed to bind|Permission denied|bind failed" \
       "$tmp/log/smbd.out" "$tmp/log/smbd.log" 2>/dev/null; then
    skip "smbd kann 127.0.0.1:445 nicht belegen: $(grep -ihE 'in use|bind|denied' "$tmp/log/smbd.out" | head -2)"
  fi
  cat "$tmp/log/smbd.out"
  fail "der Samba-Server startet nicht"
fi
echo "Samba-Server auf 127.0.0.1:445, Freigabe zep von $tmp/share"

# A client: smbnetfs with a home of its own, so that each machine has its own configuration
# and connection. The share appears as MOUNT/127.0.0.1/zep. Safe options switch FUSE's caches
# of attributes and names off, as the manual asks for a shared folder.
safe_options="attr_timeout=0,entry_timeout=0,negative_timeout=0"
mount_client() {
  local name=$1 options=$2
  local home=$tmp/home-$name
  mkdir -p "$home/.smb" "$tmp/mnt/$name"
  cat >"$home/.smb/smbnetfs.conf" <<EOF
smb_query_browsers "false"
use_libsecret "false"
auth "guest" ""
host 127.0.0.1 visible=true
EOF
  printf '[global]\n  client min protocol = SMB2\n' >"$home/.smb/smb.conf"
  chmod 600 "$home/.smb/smbnetfs.conf"
  local extra=()
  [ -n "$options" ] && extra=(-o "$options")
  HOME=$home in_net smbnetfs "$tmp/mnt/$name" "${extra[@]}" 2>"$tmp/log/smbnetfs-$name.log" ||
    skip "smbnetfs kann nicht einhängen (FUSE hier nicht nutzbar): $(cat "$tmp/log/smbnetfs-$name.log")"
  for wait in $(seq 1 50); do
    [ -d "$tmp/mnt/$name/127.0.0.1/zep" ] && return 0
    sleep 0.1
  done
  fail "die Freigabe erscheint nicht unter $tmp/mnt/$name/127.0.0.1/zep"
}
mount_client a "$safe_options"
mount_client b "$safe_options"
A=$tmp/mnt/a/127.0.0.1/zep
B=$tmp/mnt/b/127.0.0.1/zep
echo "Freigabe zweimal eingehängt: $A und $B"

# Whether the two machines create a file exclusively: of two that create one name at once, one
# must fail, or both can take the same lock. Through smbnetfs both often succeed; the test of
# two machines then reports the saves this costs as a warning (see its part 3). bash's
# noclobber creates with O_EXCL.
both=0
for i in $(seq 1 20); do
  (set -C; echo a >"$A/probe.$i") 2>/dev/null &
  probe_a=$!
  (set -C; echo b >"$B/probe.$i") 2>/dev/null
  created_b=$?
  wait "$probe_a"
  [ $? -eq 0 ] && [ $created_b -eq 0 ] && both=$((both + 1))
  rm -f "$A/probe.$i"
done
if [ $both -gt 0 ]; then
  echo "WARNUNG: smbnetfs legt Dateien nicht ausschließlich an: in $both von 20 Versuchen legten" \
    "beide Rechner dieselbe Datei an, so dass beide dieselbe Sperre bekommen können"
  export ZEP_EXCLUSIVE_CREATE_UNRELIABLE=1
fi

# 1. to 4.: the test of two machines over these mounts.
start=$(date +%s)
ZEP_SHARED_A=$A ZEP_SHARED_B=$B bash "$here/two_machines_test.sh" "$zep_built" "$zepw_built"
rc=$?
[ $rc -eq 0 ] || exit $rc
echo "Test der zwei Maschinen über SMB in $(($(date +%s) - start)) s"
[ "${ZEP_STALL_ONLY:-}" = 1 ] && exit 0

# The programs in a program folder of their own, as in the test of two machines.
cp "$zep_built" "$bin_dir/Z_KAL.KDF" "$bin_dir/PASSWORT.ZEP" "$bin_dir/userdata.zep" "$tmp/prog/"
zep="$tmp/prog/zep"
export ZEP_LOCK_INTERVAL_MS=500
mkdir -p "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"
export HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/home/.config
export XDG_DATA_HOME=$tmp/home/.local/share
mkdir -p "$A/smb"
A=$A/smb
B=$B/smb
csv_header="Nummer;Name;Vorname;Urlaubstage;Freie Tage"
{
  echo "$csv_header"
  for k in $(seq 1 20); do echo "$k;Name$k;Vorname;30;Sa,So"; done
} >"$tmp/work/start.csv"
"$zep" department import "$A/VERKAUF.ABT" "$tmp/work/start.csv" >/dev/null || fail "erster Import"
"$zep" plan new "$A/VERKAUF.ABT" 2027 >/dev/null || fail "plan new 2027"

# 5. A save while the other machine reads the plan.
echo "Teil 5: A speichert VERKAUF.027, während B die Datei zum Lesen offen hält"
taken_days() {
  "$zep" plan evaluate "$A/VERKAUF.027" --csv | awk -F';' -v n="$1" '$1 == n { sub(",0", "", $5); print $5 }'
}
hold_open() {
  # Opens the plan through B and keeps it open for the given seconds.
  (exec 3<"$B/VERKAUF.027" && sleep "$1") &
  reader_pid=$!
  for wait in $(seq 1 50); do
    [ -e "/proc/$reader_pid/fd/3" ] && return 0
    sleep 0.02
  done
  fail "B öffnet den Plan nicht"
}
hold_open 0.6
"$zep" plan mark "$A/VERKAUF.027" urlaub 3 3 2027-05-03 2027-05-03 2>"$tmp/work/err" ||
  fail "A speichert nicht, obwohl B die Datei nach 0,6 s schließt: $(cat "$tmp/work/err")"
wait "$reader_pid"
reader_pid=
[ "$(taken_days 3)" = 1 ] || fail "der gespeicherte Tag fehlt im Plan"
hold_open 8
before=$(md5sum <"$A/VERKAUF.027")
"$zep" plan mark "$A/VERKAUF.027" urlaub 3 3 2027-05-04 2027-05-04 2>"$tmp/work/err"
mark_rc=$?
kill "$reader_pid" 2>/dev/null
wait "$reader_pid" 2>/dev/null
reader_pid=
[ $mark_rc -eq 1 ] || fail "A meldet $mark_rc, obwohl B die Datei offen hält: $(cat "$tmp/work/err")"
grep -q "VERKAUF.027: Datei ist auf einem anderen Rechner geöffnet; bitte später noch einmal speichern" \
  "$tmp/work/err" || fail "A sagt nicht, dass die Datei anderswo offen ist: $(cat "$tmp/work/err")"
grep -q "Unbekannter Fehler" "$tmp/work/err" && fail "A meldet eine bloße Nummer: $(cat "$tmp/work/err")"
[ "$(md5sum <"$A/VERKAUF.027")" = "$before" ] || fail "der Plan hat sich trotz der Meldung geändert"
ls -a "$A" | grep -q '^\.VERKAUF\.027\.' && fail "eine temporäre Datei blieb liegen: $(ls -a "$A")"
echo "Teil 5 bestanden: gespeichert, als B die Datei bald schloss; abgewiesen mit Meldung, als B sie offen hielt"

# 6. A machine whose mount keeps attributes for a second (smbnetfs without options).
echo "Teil 6: Maschine C mit den Standardoptionen von smbnetfs liest gleich nach A"
mount_client c ""
C=$tmp/mnt/c/127.0.0.1/zep/smb
(cd "$C" && "$zep" paths) >"$tmp/work/paths" 2>&1
grep -q "smbnetfs" "$tmp/work/paths" && grep -q "attr_timeout=0" "$tmp/work/paths" ||
  fail "zep paths warnt nicht vor dem Einhängen mit Zwischenspeicher: $(cat "$tmp/work/paths")"
# C looks at the files all the while, so that the attributes it keeps are never older than a
# moment, as a planner's checks keep them.
(while :; do stat "$C/VERKAUF.ABT" "$C/VERKAUF.027" >/dev/null 2>&1; sleep 0.1; done) &
reader_pid=$!
employees=20
number=100
for round in $(seq 1 8); do
  number=$((number + 1))
  printf '%s\n%s\n' "$csv_header" "$number;Neu$number;Vorname;25;Sa,So" >"$tmp/work/one.csv"
  "$zep" department import "$A/VERKAUF.ABT" "$tmp/work/one.csv" >/dev/null 2>"$tmp/work/err" ||
    fail "Runde $round: Import auf A: $(cat "$tmp/work/err")"
  employees=$((employees + 1))
  shown=$("$zep" department show "$C/VERKAUF.ABT" 2>"$tmp/work/err" | grep -c '^E')
  [ -s "$tmp/work/err" ] && fail "Runde $round: C liest die Abteilung nicht: $(cat "$tmp/work/err")"
  [ "$shown" -eq "$employees" ] || fail "Runde $round: C sieht $shown statt $employees Mitarbeiter"
  rows=$("$zep" plan show "$C/VERKAUF.027" 2>"$tmp/work/err" | tail -n +4 | wc -l)
  [ -s "$tmp/work/err" ] && fail "Runde $round: C liest den Plan nicht: $(cat "$tmp/work/err")"
  [ "$rows" -eq "$employees" ] || fail "Runde $round: C sieht $rows statt $employees Zeilen"
done
kill "$reader_pid" 2>/dev/null
wait "$reader_pid" 2>/dev/null
reader_pid=
echo "Teil 6 bestanden: C las 8-mal gleich nach dem Import die ganze Abteilung und den ganzen Plan"
echo "SMB: alles bestanden in $(($(date +%s) - start)) s."
