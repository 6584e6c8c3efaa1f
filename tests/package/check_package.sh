#!/bin/sh
# Builds the Debian package and checks it: lintian, the desktop entry, the AppStream metadata, the
# contents, and as root an install, a headless start and a purge that leaves nothing behind.
set -eu
build=$(cd "$1" && pwd)
version=$2
component=$3
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)

# ctest does not show a skipped test's output: the reason also goes to the file `make test`
# prints at its end.
note() {
    echo "SKIPPED: $*"
    [ -z "${SOUKAN_SKIP_NOTE:-}" ] || echo "package_deb: $*" >>"$SOUKAN_SKIP_NOTE"
}
skip() {
    note "$*"
    exit 77
}
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli man gzip; do
    command -v "$tool" >/dev/null 2>&1 || skip "the packaging tool $tool is not installed (make deps-package installs them)"
done

work=$(mktemp -d)
chmod 755 "$work"
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

arch=$(dpkg --print-architecture)
deb="$work/soukan_${version}_${arch}.deb"
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
[ -f "$deb" ] || { ls "$work" >&2; fail "no $deb"; }
echo "built $(basename "$deb")"

# lintian: no error (warnings and notes are printed for the reader).
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian reports errors"; }
cat "$work/lintian.log"

dpkg-deb -x "$deb" "$work/root"
out=$(desktop-file-validate "$work/root/usr/share/applications/soukan.desktop" 2>&1) ||
    fail "desktop-file-validate: $out"
# Education and Science are both main categories, as the menu entry asks: that is only a hint.
if echo "$out" | grep -q 'error:\|warning:'; then
    fail "desktop-file-validate: $out"
fi
[ -z "$out" ] || echo "$out"
appstreamcli validate --no-net --pedantic \
    "$work/root/usr/share/metainfo/$component.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$work/root/usr/share/man/man1/soukan.1.gz" 2>&1 >/dev/null)
[ -z "$out" ] || fail "the manual page: $out"
# The manual tells of what the menus and keys offer beside the designed windows, in both languages.
manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$work/root/usr/share/man/man1/soukan.1.gz" 2>/dev/null)
for word in .csv .tsv UTF-16 列を選ぶ 貼り付け ドロップ 元に戻す ファイルを開く "CSV として書き出す" \
    画像をコピー 画像として保存 "PDF として保存" 回帰直線 詳しい結果 結果をテキストでコピー ブラウザ版 \
    paste drop undo dialog export PNG SVG regression detailed "UTF-8 text" browser; do
    echo "$manual" | grep -qF -- "$word" || fail "the manual page does not tell of $word"
done
gzip -dc "$work/root/usr/share/doc/soukan/changelog.gz" | head -n 1 | grep -q "^soukan ($version) " ||
    fail "the changelog does not begin with version $version"

# Every file of the package, no more and no fewer.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "/", $6); print $6 }' | sort >"$work/contents"
sort >"$work/expected" <<LIST
/usr/bin/soukan
/usr/share/applications/soukan.desktop
/usr/share/doc/soukan/README.md
/usr/share/doc/soukan/changelog.gz
/usr/share/doc/soukan/copyright
/usr/share/icons/hicolor/128x128/apps/soukan.png
/usr/share/man/man1/soukan.1.gz
/usr/share/metainfo/$component.metainfo.xml
LIST
diff -u "$work/expected" "$work/contents" || fail "the package holds other files than expected"

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-ipafont-gothic qt6-translations-l10n libqt6widgets6 libqt6printsupport6 libc6; do
    echo "$depends" | grep -q "\\b$package\\b" || fail "Depends lacks $package: $depends"
done
echo "lintian, desktop-file-validate, appstreamcli, the manual page and the contents are clean"

if [ "$(id -u)" -ne 0 ]; then
    note "the install, start and purge need root"
    exit 0
fi
command -v apt-get >/dev/null 2>&1 || { note "the install needs apt-get"; exit 0; }
command -v flock >/dev/null 2>&1 || { note "the install needs flock"; exit 0; }

# Other worktrees run this same check on the machine: one install at a time.
exec 9>/var/lock/soukan-package-check.lock
flock -w 600 9 || fail "another package check holds the lock"
export DEBIAN_FRONTEND=noninteractive
apt="apt-get -y -qq -o DPkg::Lock::Timeout=300"
state() {
    dpkg-query -W -f='${db:Status-Status}' soukan 2>/dev/null || true
}
# A soukan left by an earlier run or installed by hand, even half or as its configuration only.
if [ -n "$(state)" ] && [ "$(state)" != not-installed ]; then
    echo "a soukan package was there before ($(state)): purging it first"
    $apt purge soukan >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "cannot purge the old soukan"; }
fi
$apt install --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install"; }
dpkg -L soukan >"$work/installed"
purge() {
    $apt purge soukan >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get purge"; }
}

# The installed program, started headless in an empty folder, stays up and creates nothing
# there: a first start reads no work file and writes none.
mkdir -m 700 "$work/run"
(cd "$work/run" && exec env -i PATH=/usr/bin:/bin HOME="$work/run" QT_QPA_PLATFORM=offscreen \
    XDG_RUNTIME_DIR="$work/run" /usr/bin/soukan >"$work/app.log" 2>&1) &
app_pid=$!
sleep 3
kill -0 "$app_pid" 2>/dev/null || { cat "$work/app.log" >&2; purge; fail "/usr/bin/soukan ended at once"; }
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
left=$(cd "$work/run" && ls -A | grep -v '^\(app\.log\)$' || true)
[ -z "$left" ] || { purge; fail "the start created: $left"; }

# On a virtual X screen of its own, the window with Form1's title appears.
if command -v Xvfb >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1 &&
    command -v xwininfo >/dev/null 2>&1 && command -v x11vnc >/dev/null 2>&1; then
    cat >"$work/probe" <<'PROBE'
#!/bin/sh
cd "$PROBE_DIR/run"
env -u QT_QPA_PLATFORM /usr/bin/soukan >"$PROBE_DIR/xapp.log" 2>&1 &
pid=$!
i=0
while [ "$i" -lt 100 ]; do
    if xwininfo -root -tree 2>/dev/null | grep -q '相関図と相関表を作図して相関関係を検定する'; then
        echo shown >"$PROBE_DIR/form1"
        break
    fi
    i=$((i + 1))
    sleep 0.1
done
kill "$pid"
PROBE
    chmod +x "$work/probe"
    env -u DISPLAY -u WAYLAND_DISPLAY PROBE_DIR="$work" sh "$source_dir/tools/scripts/run.sh" \
        "$work/probe" >"$work/run.log" 2>&1 || true
    [ -f "$work/form1" ] || { cat "$work/run.log" "$work/xapp.log" >&2; purge; fail "no window titled as Form1 on the virtual screen"; }
    echo "the installed soukan showed Form1 on a virtual screen"
else
    note "the window check needs Xvfb, xauth, xwininfo and x11vnc (make deps-headless)"
fi

purge
[ -z "$(state)" ] || [ "$(state)" = not-installed ] || fail "soukan is still there: $(state)"
while read -r path; do
    [ -e "$path" ] || continue
    # A folder the package shares with others (/usr/share/man …) stays.
    [ -d "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1 && continue
    fail "left behind after the purge: $path"
done <"$work/installed"
echo "installed, started headless, purged: nothing left"
