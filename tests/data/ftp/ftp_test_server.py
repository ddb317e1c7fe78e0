"""An FTP server for the vault tests: one user with a home directory, on 127.0.0.1 and a free port.

Prints the port as its first line, then "open" and "closed" for every control connection, so a test
can see that the program closes what it opens. Options make it behave like the servers met in the
field: TLS required (FTPS), active data connections refused (a client behind a router), slow data.
"""

import argparse
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--home", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--tls-cert", help="PEM file with certificate and key: TLS is required")
    parser.add_argument("--no-active", action="store_true", help="refuse PORT and EPRT")
    parser.add_argument("--rate", type=int, default=0, help="bytes per second on data connections")
    parser.add_argument("--write-only", action="store_true", help="refuse RETR, as a drop box does")
    parser.add_argument("--rename-keeps-target", action="store_true",
                        help="refuse RNTO onto an existing file, as some Windows servers do")
    args = parser.parse_args()

    base = FTPHandler
    if args.tls_cert:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        base = TLS_FTPHandler

        class EarlyHandshakeData(TLS_DTPHandler):
            # libcurl starts the TLS handshake on a passive data connection before it sends the
            # command; pyftpdlib would drop a data connection that speaks before the command.
            def readable(self):
                if self._ssl_accepting:
                    return True
                if not self.receive and not self._initialized:
                    return self._ssl_want_read
                return self.receive or self._ssl_want_read

    class Handler(base):
        auth_failed_timeout = 0

        def on_connect(self):
            print("open", flush=True)

        def on_disconnect(self):
            print("closed", flush=True)

    if args.tls_cert:
        Handler.dtp_handler = EarlyHandshakeData
        Handler.certfile = args.tls_cert
        Handler.tls_control_required = True
        Handler.tls_data_required = True
    if args.no_active:
        def refuse(self, line):
            self.respond("425 Can't open data connection.")

        Handler.ftp_PORT = refuse
        Handler.ftp_EPRT = refuse
    if args.write_only:
        def refuse_retrieve(self, file):
            self.respond("550 Permission denied.")

        Handler.ftp_RETR = refuse_retrieve
    if args.rename_keeps_target:
        rename = Handler.ftp_RNTO

        def rename_unless_taken(self, path):
            if self.fs.lexists(path):
                self._rnfr = None
                self.respond("553 File exists.")
                return
            return rename(self, path)

        Handler.ftp_RNTO = rename_unless_taken
    if args.rate:
        # Sleeps after every chunk, both ways; the server does nothing else meanwhile, which a test
        # with one client does not mind.
        class SlowData(DTPHandler):
            ac_in_buffer_size = 16384
            ac_out_buffer_size = 16384

            def use_sendfile(self):
                return False

            def handle_read(self):
                before = self.tot_bytes_received
                super().handle_read()
                time.sleep((self.tot_bytes_received - before) / args.rate)

            handle_read_event = handle_read

            def send(self, data):
                sent = super().send(data)
                time.sleep(sent / args.rate)
                return sent

        Handler.dtp_handler = SlowData

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.home, perm="elradfmwMT")
    Handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
