namespace checker {}
