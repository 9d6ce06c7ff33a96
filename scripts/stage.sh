# Sourced by the build scripts: `stage NAME COMMAND...` runs the command and then prints one
# plain line with the stage's name and how long it took, so a slow stage shows in any log.
stage() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== stage $name: $((SECONDS - start)) s"
}
