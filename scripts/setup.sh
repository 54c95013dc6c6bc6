# shellcheck shell=bash
# Installs the Debian packages that ./dev needs, group by group. The data group holds the sample files that the
# examples, the tests and the benchmarks open.

declare -A package_groups=(
    [build]="g++ cmake ninja-build libglfw3-dev libgl-dev nlohmann-json3-dev libgl1 libglx-mesa0 libgl1-mesa-dri"
    [display]="xvfb xauth xdotool"
    [data]="fonts-dejavu-core assimp-testmodels fb-music-high circuslinux-data"
    [test]="libgtest-dev libgmock-dev pkg-config openbox imagemagick python3
            fonts-cantarell pulseaudio pulseaudio-utils sox libsox-fmt-mp3 sound-theme-freedesktop"
    [i386]="g++-multilib googletest qemu-user libglfw3:i386 libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386"
    [lint]="git clang-format clang-tidy shellcheck"
    [bench]="libbenchmark-dev zlib1g-dev"
    [fuzz]="clang-14 libclang-rt-14-dev fonttools"
)

# Debian 12 has no miniaudio, and its stb_image lacks security fixes. Both are plain headers, so on
# Debian 12 they are unpacked from Debian 13 into a folder of the project's, where CMake looks first.
header_packages=(libminiaudio-dev libstb-dev)
header_folder=.deps

as_root() {
    if [[ $EUID -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

is_debian_12() {
    grep -qx 'VERSION_CODENAME=bookworm' /etc/os-release
}

install_packages() {
    local installed package missing=()
    installed=$(dpkg-query -W -f=' ${db:Status-Status} ${Package}:${Architecture} \n')
    local native
    native=$(dpkg --print-architecture)
    for package; do
        [[ $installed == *" installed $package "* || $installed == *" installed $package:$native "* ||
            $installed == *" installed $package:all "* ]] || missing+=("$package")
    done
    [[ ${#missing[@]} -gt 0 ]] || return 0

    echo "Installing: ${missing[*]}"
    [[ ${missing[*]} != *:i386* ]] || as_root dpkg --add-architecture i386
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Prints the address from which this machine takes Debian 12.
debian_archive() {
    # shellcheck disable=SC2016 # apt expands the field
    apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Codename: bookworm' | sed -n 1p
}

# Runs apt with a sources list, state and cache of its own, so the system's stay as they are.
unpack_header_packages() (
    echo "Unpacking from Debian 13 into $header_folder/: ${header_packages[*]}"
    [[ -n $(debian_archive) ]] || as_root apt-get update -qq

    target=$PWD/$header_folder
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cd "$work" || exit
    mkdir -p parts lists/partial cache unpacked
    echo "deb [arch=$(dpkg --print-architecture) signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
        "$(debian_archive) trixie main" >sources.list
    options=(-qq -o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/parts"
        -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=$(id -un)")
    apt-get "${options[@]}" update
    apt-get "${options[@]}" download "${header_packages[@]}"
    for package in ./*.deb; do dpkg-deb -x "$package" unpacked; done
    rm -rf "$target"
    mv unpacked/usr "$target"
)

setup() {
    local groups=(build "$@") group packages=()
    [[ " $* " != *" all "* ]] || groups=("${!package_groups[@]}")
    [[ " $* " != *" test "* ]] || groups+=(display data)
    for group in "${groups[@]}"; do
        if [[ ! -v package_groups[$group] ]]; then
            echo "No package group '$group'. The groups are: ${!package_groups[*]} all" >&2
            exit 2
        fi
        # shellcheck disable=SC2206 # a group is a list of words
        packages+=(${package_groups[$group]})
    done

    if ! command -v apt-get >/dev/null; then
        echo "This system has no apt; going on as if it had the likes of: ${packages[*]} ${header_packages[*]}" >&2
    elif is_debian_12; then
        install_packages "${packages[@]}"
        [[ -d $header_folder/include ]] || unpack_header_packages
    else
        install_packages "${packages[@]}" "${header_packages[@]}"
    fi
}
