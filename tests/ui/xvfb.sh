# Starts Xvfb on a free display that it picks itself, sets xvfb_pid and
# exports DISPLAY once the server is ready. Usage: start_xvfb SCRATCH_DIR
start_xvfb() {
    local scratch=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.txt" &
    xvfb_pid=$!
    for ((i = 0; i < 100; i++)); do
        [ -s "$scratch/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$scratch/display" ]; then
        echo "Xvfb did not start: $(cat "$scratch/xvfb.txt")" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$scratch/display")"
}
