// Qt implementation of the window system interface.
