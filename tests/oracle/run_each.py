"""Runs many commands of a probe in one process (PROBE --each): starting the
sanitizer build costs more than most commands. Commands go one a line on
standard input, words separated by tabs; each answer is a line
"--- STATUS SIZE" and then the SIZE bytes the command wrote, so an answer
may hold any bytes. A process that ends early names the command it was
running."""
import subprocess


def run_each(probe, commands, env=None, timeout=600, cwd=None, prefix=()):
    """Each command's (status, output bytes), None for those after a process
    that ended early, and the failures of the process (a text naming the
    command, or none); a command's own status is the caller's to judge.
    The process starts in cwd, through prefix (e.g. setpriv ...) if given."""
    for words in commands:
        if any("\t" in word or "\n" in word for word in words):
            raise ValueError(f"a tab or line break in {words!r}")
    request = "".join("\t".join(words) + "\n" for words in commands).encode()
    result = subprocess.run([*prefix, probe, "--each"], input=request, capture_output=True, env=env,
                            timeout=timeout, cwd=cwd)
    answers, at, out = [], 0, result.stdout
    while at < len(out) and len(answers) < len(commands):
        end = out.find(b"\n", at)
        head = out[at:end].split(b" ") if end >= 0 else []
        if len(head) != 3 or head[0] != b"---" or end + 1 + int(head[2]) > len(out):
            break  # cut off by the process's end
        size = int(head[2])
        answers.append((int(head[1]), out[end + 1:end + 1 + size]))
        at = end + 1 + size
    failures = []
    if result.returncode != 0 or len(answers) != len(commands):
        where = list(commands[len(answers)]) if len(answers) < len(commands) else "after the last command"
        failures.append(f"{where}: probe exit {result.returncode} after {len(answers)} of "
                        f"{len(commands)} commands: {result.stderr.decode(errors='replace')[-3000:]}")
    return answers + [None] * (len(commands) - len(answers)), failures
