# Sourced by the Wine scripts beside it with the prefix as $1: the Wine
# programs they use and the environment every Wine command of the build gets.

# The 64-bit loader hands 32-bit programs to Wine's 32-bit loader itself.
# The scripts run it under `setarch -R`, with the address space laid out the
# same way every time: randomised, it now and then put something where Wine
# maps its shared user data, and the program never started ("failed to map
# the shared user data", status 1, about one start in 2,000 under load).
wine_loader=/usr/lib/wine/wine64
wine_server=/usr/lib/wine/wineserver64

case $1 in
  /*) WINEPREFIX=$1 ;;
  *) WINEPREFIX=$PWD/$1 ;;
esac
export WINEPREFIX
export WINEDEBUG=-all
# No prompts to install Mono or Gecko, no desktop menu entries for the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Serialises making the prefix, starting its server and stopping it.
wine_lock=$WINEPREFIX.lock
