"""The public and local address helpers, held against nginx on 127.0.0.1
(started here with its own prefix, configuration and port) and against
hostname and getent.

usage: network_peer.py FRAME_PROBE
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frame_sandbox import Checks, Sandbox  # noqa: E402
from local_server import free_port, start_nginx, wait_for  # noqa: E402

probe = sys.argv[1]
checks = Checks()

NGINX_CONF = """
daemon off;
master_process off;
pid {dir}/nginx.pid;
error_log {dir}/error.log;
events {{ worker_connections 16; }}
http {{
    access_log off;
    client_body_temp_path {dir}/body;
    proxy_temp_path {dir}/proxy;
    fastcgi_temp_path {dir}/fastcgi;
    uwsgi_temp_path {dir}/uwsgi;
    scgi_temp_path {dir}/scgi;
    server {{
        listen 127.0.0.1:{port};
        default_type text/plain;
        location = /echo {{ return 200 "$remote_addr"; }}
        location = /too-big {{ return 200 "1.2.3.256"; }}
        location = /too-short {{ return 200 "1.2.3"; }}
    }}
}}
"""


def public_address(box):
    folder = box.make("nginx")
    port = free_port()
    server = start_nginx(folder, NGINX_CONF.format(dir=folder, port=port))
    try:
        checks.true("nginx listens on 127.0.0.1:%d" % port, wait_for(port))
        closed = free_port()
        for what, url, expected in [
            ("echo of the caller", "http://127.0.0.1:%d/echo" % port, "127.0.0.1"),
            ("a part above 255", "http://127.0.0.1:%d/too-big" % port, "0.0.0.0"),
            ("three parts", "http://127.0.0.1:%d/too-short" % port, "0.0.0.0"),
            ("a 404 page", "http://127.0.0.1:%d/missing" % port, "0.0.0.0"),
            ("a closed port", "http://127.0.0.1:%d/echo" % closed, "0.0.0.0"),
        ]:
            box.write("install/Harbinlow.ini", "[Sundry]\nIpEchoService=%s\n" % url)
            checks.equal(what, box.run([probe, "ip"], timeout=30).strip(), expected)
    finally:
        server.terminate()
        server.wait(timeout=10)


def local_address(box):
    lines = box.run([probe, "localip"]).splitlines()
    name = box.run(["hostname"]).strip()
    checks.equal("host name line", lines[0] if lines else "", "Host name: " + name)
    known = subprocess.run(["getent", "ahostsv4", name], capture_output=True, text=True).stdout.split()
    addresses = [line.split(": ", 1)[1] for line in lines[1:]]
    checks.equal("numbering", [line.split(":")[0] for line in lines[1:]],
                 ["IP #%d" % n for n in range(1, len(addresses) + 1)])
    checks.true("some address when getent knows the host", addresses or not known)
    for address in addresses:
        checks.true("%s is an address getent gives" % address, address in known)


box = Sandbox("network-peer")
try:
    public_address(box)
    local_address(box)
finally:
    box.close()
checks.finish()
